// Menu 6/3: the repair. ARJ extracts every file with its recovery switch into a scratch
// directory, and the archive is rebuilt from what came out. The damaged archive is replaced only
// by a rebuilt one that tested good; until then it and the recovered files stay.
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/maintenance.h"
#include "shell/scoped.h"
#include "shell/services.h"
#include "shell/virus_scan.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// ARJ's code when it met damaged entries; the other files may still have come out whole.
constexpr int kArjCrcError = 3;

bool ConfirmRepair() {
  ui::OpenWindow(3, 7, 77, 19, ui::PalYellow, ui::PalRed, ui::WindowStyle);
  const auto line = [](int row, std::string_view text, int fg) { ui::PutTextBetween(5, 75, row, fg, ui::PalRed, text); };
  line(9, "ACHTUNG!!!", 15 | 0x80);
  line(11, "Die unbedachte Benutzung dieses Menüpunktes kann dazu führen,"_dos, 15);
  line(12, "daß sich beschädigte Dateien im Archiv befinden! Bitte lesen"_dos, 15);
  line(13, "Sie zuerst die Dokumentation (Kapitel J), Abschnitt 5.3).   ", 15);
  line(15, "Wollen Sie W)eitermachen oder A)bbrechen?", 15);
  line(17, " [W/A] ", ui::PalYellow | 0x80);
  const ui::Key key = ui::ReadKeyUpper();
  ui::CloseWindow();
  return key == 'W' || key == ui::KeyEnter || key == ui::KeyMouseLeft;
}

bool RebuildWanted() {
  const ui::Key key = ui::MessageBox(11, "  Nicht alle Dateien waren unbeschädigt.  \2"_dos,
                                     "Archiv aus den geretteten Dateien neu aufbauen ?", "[J/N]\1", ui::PalYellow, 15,
                                     ui::PalBlue, false, 0);
  return IsYes(key);
}

// Archives the recovered files (the current directory) into a new file beside the archive, tests
// it and puts it in the archive's place. False, with the new file gone, when any step failed.
bool Rebuild() {
  const std::string rebuilt = UnusedName(Session.ArchiveName);
  if (rebuilt.empty()) {
    ShowDosError(80);
    return false;
  }
  int code = RunArjLineDirect(RepairRebuildLine(rebuilt));
  if (code == 0) code = RunArjLineDirect(TestLine(rebuilt));
  if (code == 0 && dos::MoveFile(rebuilt, ArchivePath())) return true;
  if (code > 0) ArjFailureBox(code);
  if (code == 0) ShowDosError(dos::LastDosError);
  dos::DeleteFile(rebuilt);
  return false;
}

// The recovered files move out of the scratch directory's way and the user is told where they are.
void KeepRecoveredFiles(const std::string& scratch) {
  const std::string kept = UnusedName(scratch, "00");
  const std::string where = !kept.empty() && dos::RenameFile(scratch, kept) ? kept : scratch;
  ui::MessageBox(11, "  Das Archiv wurde nicht verändert.  \2"_dos, "Die geretteten Dateien liegen in"_dos,
                 "  " + where + "  ", ui::PalYellow, 15, ui::PalBlue, true, 0);
}

}  // namespace

void RepairArchive() {
  if (!ArjAvailable() || !ConfirmRepair()) return;
  Restore<std::string> sfx(Session.SfxSwitch);
  Session.SfxSwitch.clear();
  const std::string remembered = dos::GetCurrentDir();
  const std::string scratch = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), "ARJTMP");
  if (!dos::DirExists(scratch)) {
    if (const int error = dos::MakePath(scratch); error != 0) {
      ShowDosError(error);
      return;
    }
  }
  if (const int error = dos::EnterDir(scratch); error != 0) {
    ShowDosError(error);
    dos::DeleteTree(scratch);
    return;
  }
  bool keep = false;
  if (!PasswordCheck(ArchivePath())) {
    ClearForChild();
    const int code = RunArjLineDirect(RepairExtractLine());
    bool goOn = code == 0;
    if (code > 0) {
      ArjFailureBox(code);  // after ARJ's own lines were read
      goOn = code == kArjCrcError && RebuildWanted();
    }
    // A virus among the recovered files keeps the old archive.
    if (goOn && ScanFiles("*.*", true, true, true, false) == 0) keep = !Rebuild();
    // A failure without a rebuild has had its pause before the box.
    if (goOn || code <= 0) {
      ui::WriteLine();
      PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
    }
  }
  dos::EnterDir(remembered);
  if (keep)
    KeepRecoveredFiles(scratch);
  else
    dos::DeleteTree(scratch);
}

}  // namespace shell
