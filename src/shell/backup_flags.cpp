// Menu 6/1: ARJ's backup flags of the archive and its files, in a choice box.
#include "config/colours.h"
#include "config/session.h"
#include "shell/archive_functions.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/global_keys.h"
#include "shell/maintenance.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "ui/choice_box.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

enum BackupAction { SetFlag = 1, ClearFlag, MarkFiles, UnmarkFiles, DeleteCopies, Extract, ShowBackupFiles, Back };

// The shell's window style for the box: a /# value of 1-4 gives a frame with shadow, 0 and 5-9 a
// frame of blanks, anything else a frame of that character.
int ChoiceStyleFor(int frameStyle) {
  if (frameStyle >= 1 && frameStyle <= 4) return frameStyle + 5;
  if (frameStyle == 0 || (frameStyle >= 5 && frameStyle <= 9)) return 32;
  return frameStyle;
}

ui::ChoiceBox BackupChoiceBox() {
  const config::ColourRoles& c = config::Colours;
  ui::ChoiceBox box;
  box.Items = {" Backup-Flag setzen",           " Flag entfernen",
               " Markieren als Backup-Dateien ", " Unmarkieren der Backup-Files ",
               " Kopien löschen"_dos,           " Extrahieren",
               " Anzeige der Backup-Dateien ",  " Zurück"_dos};
  box.ChoiceCount = Back;
  box.ChoiceLeft = 20;
  box.ChoiceTop = 9;
  box.ChoiceStyle = ChoiceStyleFor(Session.FrameStyle);
  box.ChoiceBarColours = {c.SubBarColour.Fg, c.SubBarColour.Bg};
  box.ChoiceColours = {c.MainMenuColour.Fg, c.MainMenuColour.Bg};
  box.ChoiceFrameFg = c.MainMenuFrameColour.Fg;
  box.ChoiceEscEnds = true;
  box.ChoiceKeyHook = [](ui::Key& key, int, int&) {
    if (key == ui::KeyF1) ShowHelpWindow(7, ui::PalGreen);
  };
  return box;
}

// One ARJ line on a whole screen of its own, with ARJ's failure reported and the pause after it.
void RunOnOwnScreen(const std::string& line) {
  ui::OpenWindow(1, 1, 80, 25, 7, ui::PalBlue, 0);
  ClearForChild();
  const int code = RunArjLineDirect(line);
  ui::WriteLine();
  PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  if (code > 0) ArjFailureBox(code);
  ui::CloseWindow();
}

void RunAction(int action) {
  if (action == ShowBackupFiles) {
    ui::OpenWindow(1, 1, 80, 25, 7, ui::PalBlue, 0);
    ListArchive(true);
    ui::CloseWindow();
    return;
  }
  if (!ArjAvailable()) return;
  switch (action) {
    case SetFlag: RunOnOwnScreen(BackupFlagLine("")); break;
    case ClearFlag: RunOnOwnScreen(BackupFlagLine("1")); break;
    case MarkFiles: RunOnOwnScreen(BackupMarkLine(" -jb -jb3")); break;
    case UnmarkFiles: RunOnOwnScreen(BackupMarkLine(" -jb2")); break;
    case DeleteCopies: RunOnOwnScreen(DeleteBackupCopiesLine()); break;
    case Extract:
      if (!PasswordCheck(ArchivePath())) RunOnOwnScreen(ExtractBackupFilesLine());
      break;
    default: break;
  }
}

}  // namespace

void BackupFlagMenu() {
  const ui::ChoiceBox box = BackupChoiceBox();
  int current = 1;
  for (;;) {
    int result = ui::kChoiceChosen;
    ui::RunChoiceBox(box, true, current, result);
    if (result != ui::kChoiceChosen || current == Back) return;
    RunAction(current);
  }
}

}  // namespace shell
