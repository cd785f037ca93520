// The routine menu: help page 1 as its background, the sixteen jobs on it, one key per job.
#include "config/config_services.h"
#include "config/screen_pages.h"
#include "config/session.h"
#include "dos/paths.h"
#include "shell/clock.h"
#include "shell/labels.h"
#include "shell/routines.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

constexpr int kBackgroundPage = 1;
constexpr int kHelpPage = 5;
constexpr int kFirstRow = 7;
constexpr int kLeftCol = 20, kRightCol = 47;
// The columns a job's text may take: the left column ends before the right one, the right one
// before the frame.
constexpr std::size_t kLeftWidth = 26, kRightWidth = 33;
constexpr int kChoiceRow = 22;
constexpr int kSubdirCol = 13, kSfxCol = 53, kCursorCol = 45;

std::string NextSfx(std::string_view sfx) {
  if (sfx.empty()) return "-je";
  if (sfx == "-je") return "-je1";
  return "";
}

void DrawJobs() {
  for (int slot = 1; slot <= kRoutineSlots; ++slot) {
    const bool left = slot <= 8;
    const std::string shown = SlotDisplayText(Routines[static_cast<std::size_t>(slot - 1)]);
    ui::PutTextKeepAttr(left ? kLeftCol : kRightCol, kFirstRow + (slot - 1) % 8,
                        shown.substr(0, std::min(shown.size(), left ? kLeftWidth : kRightWidth)));
  }
}

void DrawChoices() {
  ui::PutTextKeepAttr(kSubdirCol, kChoiceRow, OnOffLabel(!Session.RoutineSubdirSwitch.empty()));
  // " aus  ", " lang ", " kurz ": six columns, so that no letter of a longer label stays behind.
  ui::PutTextKeepAttr(kSfxCol, kChoiceRow, text::PadLeft(SfxLabel(Session.RoutineSfxSwitch), 6));
}

void ShowHelpPage(const std::string& pagesFile) {
  ui::OpenWindow(1, 1, 80, 25, 7, 0, 0);
  config::ShowScreenPage(pagesFile, kHelpPage);
  ui::CursorHidden();
  ui::ReadKeyNoMotion();
  ui::CloseWindow();
}

// While the routine menu is open the clock stands in its title row.
void RoutineMenuClock() {
  ClockPos.Col = 70;
  ClockPos.Row = 2;
  ClockPos.Fg = ui::PalMagenta;
  ClockPos.Bg = 0;
}

bool IsLeaveKey(ui::Key key) {
  return key == ui::KeyEsc || key == 'Q' || key == ui::KeyF10 || key == ui::KeyMouseRight;
}

// The slot a function key runs (F2-F9 1-8, Ctrl-F2-Ctrl-F9 9-16), 0 for any other key.
int SlotOfKey(ui::Key key) {
  for (int n = 2; n <= 9; ++n) {
    if (key == ui::KeyFn(n)) return n - 1;
    if (key == ui::KeyCtrlFn(n)) return n + 7;
  }
  return 0;
}

}  // namespace

void RoutineMenu() {
  if (Session.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  RunAllMode = false;
  if (NoRoutineFile) {
    config::ShowStartupNotice("■■■ Keine Routinekonfiguration vorhanden! Abbruch! ■■■"_dos);
    return;
  }
  const ClockPlace savedClock = ClockPos;
  RoutineMenuClock();
  const std::string pagesFile = dos::HostPathOf(Session.HelpPagesPath);
  config::ShowScreenPage(pagesFile, kBackgroundPage);
  for (;;) {
    DrawJobs();
    DrawChoices();
    ui::GotoCell(kCursorCol, kChoiceRow);
    ui::CursorNormal();
    const ui::Key key = ui::ReadKeyUpper();
    if (IsLeaveKey(key)) break;
    if (key == ui::KeyTab) {
      Session.RoutineSubdirSwitch = Session.RoutineSubdirSwitch.empty() ? " -r" : "";
    } else if (key == 'S' || key == ui::KeyShiftTab) {
      Session.RoutineSfxSwitch = NextSfx(Session.RoutineSfxSwitch);
    } else if (key == 'A' || key == ui::KeyShiftFn(2)) {
      RunAllRoutines();
    } else if (key == ui::KeyF1) {
      ShowHelpPage(pagesFile);
    } else if (const int slot = SlotOfKey(key); slot != 0) {
      RunRoutine(slot);
    }
  }
  ui::CursorHidden();
  ui::UseDosColours();
  ClockPos = savedClock;
}

void RoutineMenuWindow() {
  ui::OpenWindow(1, 1, 80, 25, ui::PalMagenta, 0, 0);
  RoutineMenuClock();
  RoutineMenu();
  ui::CloseWindow();
  ClockHome();
}

}  // namespace shell
