#include "shell/clock.h"

#include <ctime>

#include "ui/backend.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace shell {

ClockPlace ClockPos;
bool ClockEnabled = true;

std::string ClockText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return " " + text::PadRight(text::IntToText(local.tm_hour), 2) + ":" + text::TwoDigits(local.tm_min) + ":" +
         text::TwoDigits(local.tm_sec) + " ";
}

void ClockDisplay() {
  // While a child's output is on the terminal the shell's screen is not shown: drawing the clock
  // would take the terminal back and hide that output.
  if (!ClockEnabled || ClockPos.Hidden || ui::ScreenSuspended()) return;
  ui::PutTextColours(ClockPos.Col, ClockPos.Row, ClockPos.Fg, ClockPos.Bg, ClockText());
}

void ClockHome() {
  ClockPos.Col = 71;
  ClockPos.Row = 1;
  ClockPos.Fg = ui::PalYellow;
  ClockPos.Bg = ui::PalBlue;
}

}  // namespace shell
