/*
 * Checks that the clock draws in the top right corner and gives way to whatever else owns that
 * place. The fixture starts a headless screen with the clock enabled at its home position, and the
 * tests call ClockDisplay themselves, then read the cells back. A key hook looks at the screen
 * while the directory browser is still open.
 */
#include <gtest/gtest.h>

#include "shell/clock.h"
#include "shell/main_loop.h"
#include "ui/keys.h"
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

// Entry 2/5: while its directory window is open the clock is not shown (not frozen either).
TEST_F(ClockTest, LeavesTheScreenWhileTheDirectoryBrowserIsOpen) {
  ui::PutText(61, 1, 0x1E, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  const std::string frame = ui::ScreenText(1, 71, 10);
  shell::ClockDisplay();
  // Proves the clock really covered the frame; otherwise finding the frame again below would show
  // nothing.
  ASSERT_NE(ui::ScreenText(1, 71, 10), frame);
  std::string whileOpen;
  ui::SetKeyHook([&](ui::Key&) { whileOpen = ui::ScreenText(1, 71, 10); });
  ui::HeadlessPushKey(ui::KeyEsc);
  shell::DispatchFor(2, 5)();
  ui::SetKeyHook({});
  EXPECT_EQ(whileOpen, frame);
  EXPECT_FALSE(shell::ClockPos.Hidden);
  shell::ClockDisplay();
  EXPECT_EQ(ui::ScreenText(1, 71, 10)[3], ':');
}

// A child's output is on the terminal: the clock must not take the screen back over it.
TEST_F(ClockTest, StaysAwayWhileAChildHasTheTerminal) {
  ui::PutText(71, 1, 0x07, "xxxxxxxxxx");
  ui::SuspendScreen();
  shell::ClockDisplay();
  // Neither drawing the clock nor updating the screen may end the suspension or touch the cells.
  ui::UpdateScreen();
  EXPECT_TRUE(ui::ScreenSuspended());
  EXPECT_EQ(ui::ScreenText(1, 71, 10), "xxxxxxxxxx");
  ui::ResumeScreen();
  shell::ClockDisplay();
  EXPECT_EQ(ui::ScreenText(1, 71, 10)[3], ':');
}

}  // namespace
