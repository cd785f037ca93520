#include "shell/clock.h"

#include <ctime>

#include "ui/backend.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace shell {

ClockPlace ClockPos;
bool ClockEnabled = true;

namespace {

constexpr int kClockWidth = 10;

// The cells the clock covers, kept so that hiding it can give them back.
struct CoveredCells {
  int Col = 0, Row = 0;
  std::string Chars, Attrs;
  std::string Drawn;          // the clock text last drawn there
  unsigned char DrawnAttr = 0;
} covered;

bool ClockStillShown() {
  if (covered.Drawn.empty()) return false;
  for (int i = 0; i < kClockWidth; ++i)
    if (ui::ReadScreenChar(covered.Col + i, covered.Row) != covered.Drawn[static_cast<std::size_t>(i)] ||
        ui::ReadScreenAttr(covered.Col + i, covered.Row) != covered.DrawnAttr)
      return false;
  return true;
}

}  // namespace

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
  const bool samePlace = covered.Col == ClockPos.Col && covered.Row == ClockPos.Row;
  if (!samePlace || !ClockStillShown()) {
    covered = CoveredCells{ClockPos.Col, ClockPos.Row, "", "", "", 0};
    for (int i = 0; i < kClockWidth; ++i) {
      covered.Chars += ui::ReadScreenChar(ClockPos.Col + i, ClockPos.Row);
      covered.Attrs += static_cast<char>(ui::ReadScreenAttr(ClockPos.Col + i, ClockPos.Row));
    }
  }
  covered.Drawn = ClockText();
  covered.DrawnAttr = ui::MakeAttr(ClockPos.Fg, ClockPos.Bg);
  ui::PutText(ClockPos.Col, ClockPos.Row, covered.DrawnAttr, covered.Drawn);
}

void ClockHideNow() {
  ClockPos.Hidden = true;
  if (!ClockStillShown()) return;
  for (int i = 0; i < kClockWidth; ++i)
    ui::PutText(covered.Col + i, covered.Row, static_cast<unsigned char>(covered.Attrs[static_cast<std::size_t>(i)]),
                covered.Chars.substr(static_cast<std::size_t>(i), 1));
  covered.Drawn.clear();
}

void ClockHome() {
  ClockPos.Col = 71;
  ClockPos.Row = 1;
  ClockPos.Fg = ui::PalYellow;
  ClockPos.Bg = ui::PalBlue;
}

}  // namespace shell
