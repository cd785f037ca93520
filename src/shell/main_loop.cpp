/*
 * Runs one pass of the shell: draw the status screen, run the menu, then call the function bound
 * to the chosen position. The bindings live in one map keyed by main and sub index, which starts
 * with the entries listed here and takes more through BindMenuFunction. Session carries the menu
 * position from pass to pass, and the return value tells the caller whether to go on.
 */
#include "shell/main_loop.h"

#include <map>
#include <utility>

#include "config/colour_editor.h"
#include "config/main_config.h"
#include "config/menu_def.h"
#include "config/settings_dialog.h"
#include "shell/boxes.h"
#include "shell/clock.h"
#include "shell/locate.h"
#include "shell/dos_shell.h"
#include "shell/prompts.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "config/session.h"
#include "shell/status_screen.h"
#include "ui/filelist.h"
#include "ui/menu.h"

namespace shell {
using config::Session;

namespace {

// Carries the answer of the quit box out of the menu function, which has no return value, to the
// end of MainLoop.
bool quitConfirmed = false;

// Menu entry 2/5; the clock is not drawn while the directory window is open.
void ChangeDirectoryWindow() {
  // The former state is put back rather than simply cleared, so a clock that was already hidden
  // stays hidden.
  const bool wasHidden = ClockPos.Hidden;
  ClockHideNow();
  int code = 0;
  ui::ChooseDirectory(code);
  ClockPos.Hidden = wasHidden;
}

// The map is built on the first call, so it exists whenever another module registers a function.
std::map<std::pair<int, int>, MenuFunction>& Bindings() {
  static std::map<std::pair<int, int>, MenuFunction> bindings = {
      {{1, 0}, AboutBox},
      {{2, 1}, PickArchive},
      {{2, 2}, SelectFiles},
      {{2, 3}, [] { PromptSource(); }},
      {{2, 4}, [] { PromptArchive(); }},
      {{2, 5}, ChangeDirectoryWindow},
      {{2, 7}, config::SettingsDialog},
      {{2, 9}, config::ColourEditor},
      {{2, 10}, config::ReadConfigMenu},
      {{5, 1}, [] { PickForViewing(0); }},
      {{5, 5}, [] { PickForViewing(1); }},
      {{6, 13}, RunSystemInfo},
      {{9, 1}, [] { ShowWithLister("TROVAM.DOC"); }},
      {{9, 2}, [] { DosShell(""); }},
      {{9, 3}, RunDosCommand},
      {{9, 4}, RunLister},
      {{9, 5}, RunEditor},
      {{9, 6}, [] { ArchiveFileOps(FileOpKind::DeleteFiles); }},
      {{9, 7}, [] { ArchiveFileOps(FileOpKind::CopyOrMoveArchives); }},
      {{9, 8}, [] { ArchiveFileOps(FileOpKind::DeleteArchives); }},
      {{9, 9}, DeleteBranch},
      {{9, 10}, CreateDirectoryPrompt},
      {{9, 11}, [] { quitConfirmed = QuitBox(); }},
  };
  return bindings;
}

}  // namespace

void BindMenuFunction(int mainIndex, int subIndex, MenuFunction function) {
  // A second binding for the same position replaces the first, including one from the initial
  // table.
  Bindings()[{mainIndex, subIndex}] = std::move(function);
}

MenuFunction DispatchFor(int mainIndex, int subIndex) {
  auto found = Bindings().find({mainIndex, subIndex});
  if (found == Bindings().end()) return NotAvailableBox;
  return found->second;
}

bool MainLoop() {
  DrawStatusScreen();
  int mainIndex = Session.MainIndex, subIndex = Session.SubIndex;
  ui::MenuDropRows = 13;
  ui::RunMenu(config::MenuTable, mainIndex, subIndex);
  // Checked before the index, so that a hot key's redraw request is neither taken for the end of
  // the shell nor for a chosen entry.
  if (ui::MenuQuit) {
    // Reset here so that the next pass does not see the old request again.
    ui::MenuQuit = false;
    Session.MainIndex = static_cast<std::uint8_t>(mainIndex);
    Session.SubIndex = static_cast<std::uint8_t>(subIndex);
    return true;
  }
  // Leaving the menu ends the shell without storing the index, so Session keeps the last real
  // position.
  if (mainIndex == 0) return false;
  Session.MainIndex = static_cast<std::uint8_t>(mainIndex);
  Session.SubIndex = static_cast<std::uint8_t>(subIndex);
  // Cleared before dispatch, so that a true value afterwards can only come from the function just
  // run.
  quitConfirmed = false;
  DispatchFor(mainIndex, subIndex)();
  return !quitConfirmed;
}

}  // namespace shell
