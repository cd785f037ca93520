// The clock in the upper right corner, drawn by the idle hook while the shell waits for a key.
#pragma once

#include <string>

namespace shell {

struct ClockPlace {
  int Col = 71, Row = 1;
  int Fg = 14, Bg = 1;
  bool Hidden = false;  // screen saver, directory browser
};
extern ClockPlace ClockPos;
extern bool ClockEnabled;  // false with /NOCLOCK

// " hh:mm:ss " (hour padded with a blank), from the host's local time.
std::string ClockText();
// The idle hook: draws the clock at ClockPos.
void ClockDisplay();
// Hides the clock (Hidden) and gives back the cells it covered, so that no frozen time stays
// on the screen; the next ClockDisplay after Hidden is cleared shows it again.
void ClockHideNow();
// The usual place after the status screen: column 71, row 1, PalYellow on PalBlue.
void ClockHome();

}  // namespace shell
