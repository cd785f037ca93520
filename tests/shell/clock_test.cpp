#include <gtest/gtest.h>

#include "shell/clock.h"
#include "ui/backend.h"
#include "ui/screen.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitScreen(ui::BackendKind::Headless);
    shell::ClockEnabled = true;
    shell::ClockHome();
  }
  void TearDown() override { ui::DoneScreen(); }
};

TEST_F(ClockTest, DrawsAtItsPlaceInItsColours) {
  shell::ClockDisplay();
  const std::string shown = ui::ScreenText(1, 71, 10);
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[3], ':');
  EXPECT_EQ(shown[6], ':');
  EXPECT_EQ(ui::Cells()[70].attr, ui::MakeAttr(ui::PalYellow, ui::PalBlue));
}

// A child's output is on the terminal: the clock must not take the screen back over it.
TEST_F(ClockTest, StaysAwayWhileAChildHasTheTerminal) {
  ui::PutText(71, 1, 0x07, "xxxxxxxxxx");
  ui::SuspendScreen();
  shell::ClockDisplay();
  ui::UpdateScreen();
  EXPECT_TRUE(ui::ScreenSuspended());
  EXPECT_EQ(ui::ScreenText(1, 71, 10), "xxxxxxxxxx");
  ui::ResumeScreen();
  shell::ClockDisplay();
  EXPECT_EQ(ui::ScreenText(1, 71, 10)[3], ':');
}

}  // namespace
