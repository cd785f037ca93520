/*
 * Checks how settings are derived from the switch line. BuildSwitchLine prepares the text, and the
 * other functions each search it on their own for the switches they know, falling back to a
 * default when none is found.
 */
#include "shell/switches.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(Switches, AreFoundAnywhereInAnyCase) {
  std::string line = BuildSwitchLine("/bm /asx1 /debug");
  EXPECT_TRUE(HasSwitch(line, "/B"));   // /BM contains /B
  EXPECT_TRUE(HasSwitch(line, "/BM"));
  EXPECT_TRUE(HasSwitch(line, "/A"));
  EXPECT_TRUE(HasSwitch(line, "/AS"));
  EXPECT_EQ(RoutineSfxFromSwitches(line), "-je1");
  EXPECT_TRUE(HasSwitch(line, "/DEBUG"));
  // A longer line is cut to 127 characters.
  EXPECT_EQ(BuildSwitchLine(std::string(200, 'x')).size(), 127u);
}

// Anything but a usable number gives the default 1 and 6: no switch, a letter, "00" or 300.
// Trailing letters are ignored, so "5X" is 5.
TEST(Switches, FrameStyleTable) {
  struct Case { const char* line; int frame; int window; };
  const Case cases[] = {
      {"", 1, 6},        {"/#0", 0, 0},   {"/#00", 1, 6}, {"/#A", 1, 6},  {"/#2", 2, 7},
      {"/#4", 4, 9},     {"/#177", 177, 177}, {"/#5X", 5, 5}, {"/#300", 1, 6}, {"/#007", 7, 7},
  };
  for (const Case& c : cases) {
    FrameStyles s = ParseFrameStyle(BuildSwitchLine(c.line));
    EXPECT_EQ(s.FrameStyle, c.frame) << c.line;
    EXPECT_EQ(s.WindowStyle, c.window) << c.line;
  }
}

TEST(Switches, SwapMethodAndSfx) {
  EXPECT_EQ(SwapMethodFromSwitches(""), 519);
  EXPECT_EQ(SwapMethodFromSwitches("/NOXMS"), 517);
  EXPECT_EQ(SwapMethodFromSwitches("/NOEMS /NOXMS"), 518);
  // /DSWAP wins over the other two switches.
  EXPECT_EQ(SwapMethodFromSwitches("/NOEMS /NOXMS /DSWAP"), 516);
  EXPECT_EQ(SfxFromSwitches("/JE"), "-je");
  EXPECT_EQ(SfxFromSwitches("/JE1"), "-je1");
  EXPECT_EQ(SfxFromSwitches(""), "");
  EXPECT_EQ(RoutineSfxFromSwitches("/AX"), "-je");
  // Without an X there is no self-extracting switch.
  EXPECT_EQ(RoutineSfxFromSwitches("/AS"), "");
}
