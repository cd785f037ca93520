// The shell's command line: switches only, each recognised wherever its text occurs, any case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// The command tail upper-cased and cut to 127 characters; every switch test is a substring search.
std::string BuildSwitchLine(std::string_view commandTail);
bool HasSwitch(std::string_view switchLine, std::string_view sw);

struct FrameStyles {
  std::uint8_t FrameStyle = 1;
  std::uint8_t WindowStyle = 6;
};
// "/#nnn": n is the frame style, n + 5 the window style for the line styles 1-4.
FrameStyles ParseFrameStyle(std::string_view switchLine);

// 519 swap anywhere, 516 disk only, 517 without XMS, 518 without EMS.
std::uint16_t SwapMethodFromSwitches(std::string_view switchLine);

// "-je1" for /JE1, "-je" for /JE, else "".
std::string SfxFromSwitches(std::string_view switchLine);
// "-je1" for /AX1 or /ASX1, "-je" for /AX or /ASX, else "".
std::string RoutineSfxFromSwitches(std::string_view switchLine);

}  // namespace shell
