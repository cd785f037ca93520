// Every screen test starts from a fresh headless screen.
#pragma once

#include <gtest/gtest.h>

#include "ui/backend.h"

class HeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override { ui::InitScreen(ui::BackendKind::Headless); }
  void TearDown() override { ui::DoneScreen(); }
};
