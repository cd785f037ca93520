/*
 * Shows the help pages and handles the keys that work everywhere. GlobalKeyHook opens the paged
 * help or saves the configuration, ShowHelpWindow shows a single page until a key comes, and
 * FieldHelp picks that page by the current menu entry. The clock position is shared state: both
 * help displays change it while their window is open and put it back afterwards.
 */
#include "shell/global_keys.h"

#include "config/colours.h"
#include "config/main_config.h"
#include "config/screen_pages.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/clock.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {
constexpr int kHelpPageCount = 7;
bool insideHelp = false;  // the hook runs inside every key read, also the help pages' own
}  // namespace

void HelpPages() {
  int savedCol = ui::CursorCol(), savedRow = ui::CursorRow();
  ui::OpenWindow(1, 1, 80, 25, 7, 0, 0);
  ClockPlace savedClock = ClockPos;
  ClockPos.Col -= 1;
  const std::string host = dos::HostPathOf(Session.HelpPagesPath);
  int page = 1;
  while (true) {
    config::ShowScreenPage(host, page);
    ui::PutTextBetween(2, 78, 25, ui::PalBlue, 7,
                       "[PgDn] - Seite vor, [PgUp] - Seite zurück, [ESC],[F10] - Abbruch"_dos);
    // Drawn after the page, so that the page does not cover the clock.
    ClockDisplay();
    ui::Key key = ui::ReadKey();
    if (key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight) break;
    // Paging wraps around: back from page 1 leads to 7, and forward from 7 to 1. Other keys just
    // show the same page again.
    if (key == ui::KeyPgUp || key == ui::KeyUp || key == ui::KeyMouseUp) page = page == 1 ? kHelpPageCount : page - 1;
    if (key == ui::KeyPgDn || key == ui::KeyDown || key == ui::KeyMouseDown) page = page == kHelpPageCount ? 1 : page + 1;
  }
  ClockPos = savedClock;
  ui::CloseWindow();
  ui::GotoCell(savedCol, savedRow);
}

void GlobalKeyHook(ui::Key& key) {
  // Without this test, the help key pressed inside the help would open the pages again on top of
  // themselves. Saving is off there as well.
  if (insideHelp) return;
  if (key == ui::KeyAltFn(1)) {
    insideHelp = true;
    HelpPages();
    insideHelp = false;
  } else if (key == ui::KeyAltF10) {
    config::SaveAll();
  }
}

void ShowHelpWindow(int page, int clockBg) {
  const config::ColourPair& list = config::Colours.ListColour;
  ui::OpenWindow(1, 1, 80, 25, list.Fg, list.Bg, 0);
  ClockPlace saved = ClockPos;
  // Page 0 means there is no page: the window stays empty and the clock keeps its place.
  if (page != 0) {
    // The clock moves one column left so that the frame corner stays visible.
    ClockPos.Col = 70;
    ClockPos.Fg = 15;
    ClockPos.Bg = clockBg;
    config::ShowScreenPage(dos::HostPathOf(Session.HelpPagesPath), page);
  }
  ui::ReadKeyNoMotion();
  ui::CloseWindow();
  ClockPos = saved;
  ClockHome();
}

void FieldHelp(ui::Key& key) {
  ui::CursorHidden();
  if (key == ui::KeyF1) {
    // Entry 2/7 has page 6 and entry 2/8 page 5; elsewhere F1 opens the empty window.
    int page = 0;
    if (Session.MainIndex == 2 && Session.SubIndex == 7) page = 6;
    if (Session.MainIndex == 2 && Session.SubIndex == 8) page = 5;
    ShowHelpWindow(page, ui::PalGreen);
  }
  ui::CursorNormal();
}

}  // namespace shell
