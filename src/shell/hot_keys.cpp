/*
 * Maps function keys pressed in the open main menu to changes of the session's archiving switches.
 * MainMenuHotKeys changes a value in Session, then either repaints just the fields that show it or
 * calls Redraw, which ends the menu so that MainLoop returns and a new pass draws the whole
 * screen. Some keys start a dialog, a help page or an external program instead and leave the
 * switches alone.
 */
#include "shell/hot_keys.h"

#include "config/colours.h"
#include "config/screen_pages.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/clock.h"
#include "shell/dos_shell.h"
#include "shell/global_keys.h"
#include "shell/prompts.h"
#include "shell/routines.h"
#include "shell/services.h"
#include "config/session.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// MainLoop clears this flag, keeps the menu position in Session and returns true without running a
// menu function, so the cursor stands on the same entry after the redraw.
void Redraw() { ui::MenuQuit = true; }

// Moves the value to its successor in the table and wraps at the end: with the four update modes,
// "m" at index 3 goes to (3 + 1) % 4 = 0, which is "u".
template <std::size_t N>
void Cycle(std::string& value, const std::string_view (&order)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (value == order[i]) {
      value = std::string(order[(i + 1) % N]);
      return;
    }
  // A value that is not in the table, for instance one set elsewhere, restarts at the first entry.
  value = std::string(order[0]);
}

void HelpForMainIndex(int mainIndex) {
  if (mainIndex == 1) return;
  // Menus 2 and 3 share page 2, menus 4 to 6 page 3, and higher ones page 4.
  ShowHelpWindow(mainIndex <= 3 ? 2 : mainIndex <= 6 ? 3 : 4, ui::PalBlue);
}

void ShowSelectionFile() {
  if (!dos::FileExists(Session.SelFilePath)) {
    ui::MessageBox(12, std::string("  Keine Select-Datei vorhanden !  ") + '\x01', "", "", ui::PalYellow,
                   ui::PalYellow, ui::PalBlue, true, 0);
    return;
  }
  ui::OpenWindow(1, 1, 80, 25, ui::PalMagenta, 0, 0);
  ui::CursorNormal();
  // The configured lister is used when its file exists; otherwise MORE reads the selection file
  // through redirection.
  if (!Session.ListerPath.empty() && dos::FileExists(Session.ListerPath))
    RunSystemCommand(Session.ListerPath + " " + Session.SelFilePath);
  else
    RunSystemCommand("MORE< " + Session.SelFilePath);
  ui::CursorHidden();
  ui::CloseWindow();
}

// The status line shows the totals of the current archive: a key that names another one redraws it.
void DrawArchiveChange() {
  DrawArchiveNameField();
  DrawExtensionField();
  DrawStatusLine();
}

}  // namespace

void MainMenuHotKeys(ui::Key& key, int mainIndex, int /*subIndex*/) {
  // The table order is the order in which F2 steps; a value added here also needs a text in
  // MethodLabel, which returns "" for switches it does not know.
  static constexpr std::string_view kMethods[] = {"", "-jm", "-jm1", "-m2", "-m3", "-m4", "-m0"};
  static constexpr std::string_view kSfx[] = {"", "-je", "-je1"};
  static constexpr std::string_view kModes[] = {"u", "a", "f", "m"};
  switch (key) {
    case ui::KeyF1:
      HelpForMainIndex(mainIndex);
      break;
    case ui::KeyF2:
      Cycle(Session.MethodSwitch, kMethods);
      DrawMethodField();
      DrawSwitchLine();
      break;
    case ui::KeyF3:
      Cycle(Session.SfxSwitch, kSfx);
      // A self-extracting archive needs the extension EXE. Stepping from "" to "-je" sets it,
      // "-je1" keeps it, and the step back to "" restores PlainExt, but an extension other than
      // EXE is left as it is.
      if (!Session.SfxSwitch.empty())
        Session.ArchiveExt = "EXE";
      else if (Session.ArchiveExt == "EXE")
        Session.ArchiveExt = Session.PlainExt;
      DrawSfxField();
      DrawSwitchLine();
      DrawArchiveChange();
      break;
    case ui::KeyF4:
      RoutineMenuWindow();
      break;
    case ui::KeyF5:
      RunAllRoutines();
      break;
    case ui::KeyF6:
      Cycle(Session.UpdateMode, kModes);
      Redraw();
      break;
    case ui::KeyF7:
      // The leading blank belongs to the value: SwitchLineText joins this switch to the method
      // without a separator.
      Session.SubdirSwitch = Session.SubdirSwitch.empty() ? " -r" : "";
      Redraw();
      break;
    case ui::KeyF8:
      // Carries its own blank for the same reason, as it follows the SFX switch directly.
      Session.CrcSwitch = Session.CrcSwitch.empty() ? " -jt" : "";
      Redraw();
      break;
    case ui::KeyF9:
      PromptSource(PromptPart::SpecOnly);
      DrawFileSpecField();
      break;
    case ui::KeyShiftFn(1):
      PickArchive();
      DrawArchiveChange();
      break;
    case ui::KeyShiftFn(3):
      PromptExtension();
      // Remembered so that F3 can return to this extension when self-extraction is switched off.
      Session.PlainExt = Session.ArchiveExt;
      DrawArchiveChange();
      break;
    case ui::KeyShiftFn(6):
      Session.PasswordMode = !Session.PasswordMode;
      Redraw();
      break;
    case ui::KeyShiftFn(7):
      // An empty path means no source directory; SourcePathValue then shows " keiner ".
      Session.SourcePath.clear();
      Redraw();
      break;
    case ui::KeyShiftFn(8):
      Session.CompressionStatus = !Session.CompressionStatus;
      DrawStatusLine();
      break;
    case ui::KeyShiftFn(9):
      PromptArchive(PromptPart::NameOnly);
      DrawArchiveChange();  // a name typed with its extension sets that too
      break;
    case ui::KeyShiftF10:
      ui::OpenWindow(1, 1, 80, 25, 7, 0, 0);
      DosShell("");
      ui::CloseWindow();
      break;
    case ui::KeyAltFn(6):
      ShowSelectionFile();
      break;
    case ui::KeyAltFn(7):
      PromptSource(PromptPart::DirectoryOnly);
      Redraw();
      break;
    default:
      break;
  }
}

}  // namespace shell
