#include "shell/clock.h"

#include <ctime>

#include "ui/screen.h"
#include "ui/strings.h"

namespace shell {

ClockPlace ClockPos;
bool ClockEnabled = true;

std::string ClockText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return " " + ui::PadRight(ui::IntToText(local.tm_hour), 2) + ":" + ui::TwoDigits(local.tm_min) + ":" +
         ui::TwoDigits(local.tm_sec) + " ";
}

void ClockDisplay() {
  if (!ClockEnabled || ClockPos.Hidden) return;
  ui::PutTextColours(ClockPos.Col, ClockPos.Row, ClockPos.Fg, ClockPos.Bg, ClockText());
}

void ClockHome() {
  ClockPos.Col = 71;
  ClockPos.Row = 1;
  ClockPos.Fg = ui::PalYellow;
  ClockPos.Bg = ui::PalBlue;
}

}  // namespace shell
