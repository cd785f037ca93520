#include "config/session.h"
#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/backup.h"
#include "shell/backup_dialogs.h"
#include "shell/backup_volumes.h"
#include "shell/floppy_tools.h"
#include "shell/scoped.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "shell/virus_scan.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell::backup {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

using ui::kWhite, ui::kLightRed;
constexpr int kNameField = 8;

const std::string kModeLines[] = {" [Ü] Alle vorhandenen Dateien überschreiben"_dos,
                                  " [N] Nur neuere und nichtexistente Dateien restaurieren",
                                  " [F] Nur bereits existierende Dateien auffrischen"};

// Step 4 and 5: the first disk is in (a floppy), the drive can be read. False when the user ends.
bool SourceReady(char drive) {
  if (dos::IsFloppy(drive) &&
      IsCancelKey(AskBlue(12, "  Bitte erste Backup-Diskette in Laufwerk "_dos + drive + ": legen und Taste drücken.  "_dos)))
    return false;
  while (!DriveReadyFor(drive)) {
    if (IsCancelKey(Warn(12, "Laufwerk "_dos + drive + ": nicht bereit !",
                         "  Bitte Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos, false)))
      return false;
  }
  return true;
}

// Step 6: the target directory becomes current, created level by level when it is missing.
bool EnterTarget(DirectoriesBack& directories) {
  std::string target = dos::GetCurrentDir();
  if (IsCancelKey(AskDirectory(target))) return false;
  target = text::StripSlash(text::Strip(target, text::StripMode::Both));
  if (target.empty() || text::SameText(target, dos::GetCurrentDir())) return true;
  const char drive = dos::DriveOf(target);
  directories.AlsoDrive(drive);
  const auto enter = [&] { return dos::ChangeDrive(drive) == 0 && dos::ChangeDir(target) == 0; };
  if (enter()) return true;
  if (const int error = dos::MakePath(target); error != 0) {
    ShowDosError(error);
    return false;
  }
  if (enter()) return true;
  ShowDosError(3);
  return false;
}

// Step 7: the name typed, "*" to search.
bool AskBackupName(std::string& name) {
  const std::string_view title = " Name des Backups? ([Enter] = Suchen): ";
  while (true) {
    name.clear();
    if (IsCancelKey(AskInWindow(15, 66, title, kNameField, true, name))) return false;
    name = text::Strip(name, text::StripMode::Both);
    if (name.empty()) name = "*";
    if (IsBackupName(name, true)) return true;
    Warn(12, "  Der Name darf nur Zeichen eines DOS-Dateinamens enthalten !  ", "", true);
  }
}

// The first file a search finds (no directory); empty when there is none.
std::string FirstFileOf(const std::string& spec) {
  dos::FindState state;
  dos::SearchRec rec;
  for (int rc = dos::FindFirst(spec, dos::AttrAny, state, rec); rc == 0; rc = dos::FindNext(state, rec))
    if ((rec.Attr & (dos::AttrDirectory | dos::AttrVolume)) == 0) return rec.Name;
  return {};
}

// Step 8: NAME.000 of a backup, else NAME.ARJ, in the source directory. `name` becomes the name
// found; false when the user ends.
bool FindBackup(char drive, const std::string& dir, std::string& name, std::string& ext) {
  while (true) {
    for (const char* candidate : {".000", ".ARJ"}) {
      const std::string found = FirstFileOf(VolumeFile(dir, name, candidate, 0));
      if (found.empty()) continue;
      name = text::BaseName(found);
      ext = candidate;
      return true;
    }
    const ui::Key key = Warn(12, "  Datei(en) " + name + ".000 oder " + name + ".ARJ auf Laufwerk " + drive + ": nicht gefunden !  ",
                             "Bitte richtige Diskette einlegen und Taste drücken ([Esc] = Ende)", false);
    if (IsCancelKey(key)) return false;
  }
}

// Step 9: the restore mode's key, or 0 when the user ends.
ui::Key AskMode() {
  ui::OpenWindow(5, 10, 75, 20, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(6, 74, 12, ui::PalYellow, ui::PalBlue, "Welchen Restore-Modus soll der Trovamat benutzen ?");
  for (int i = 0; i < 3; ++i) ui::PutTextColours(14, 14 + i, kWhite, ui::PalBlue, kModeLines[i]);
  ui::PutTextBetween(6, 74, 18, kWhite, ui::PalBlue, "Jede andere Taste restauriert nur nichtexistente Dateien.");
  // The key letters and the letters of the words they stand for.
  const int painted[][2] = {{16, 14}, {16, 15}, {16, 16}, {44, 14}, {23, 15}, {55, 16}};
  for (const auto& cell : painted) ui::PaintAttr(cell[0], cell[1], cell[0], cell[1], kLightRed, ui::PalBlue);
  const ui::Key key = ui::ReadKeyUpper();
  ui::CloseWindow();
  return IsCancelKey(key) ? 0 : key;
}

// Step 12: the scan of what was restored; false when it could not run (no pause follows then).
bool ScanRestored() {
  ui::CursorHidden();
  if (SelectionLength > 570) {
    ui::MessageBox(12, "  Kann Virentest nicht ausführen !  \1"_dos, "Kommandozeile zu lang.", "", ui::PalYellow, 15,
                   ui::PalBlue, false, 0);
    return false;
  }
  ScanFiles(Session.FileSpec, true, true, true, false);
  return true;
}

}  // namespace

std::string RestoreModeSwitches(ui::Key key) {
  if (key == ui::KeyUmlautUpperU) return "-u- -f- -n- -jyco ";
  if (key == 'N') return "-u -jyco ";
  if (key == 'F') return "-f -jyco ";
  return "-n -jyco ";
}

void Restore() {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  shell::Restore<std::string> archiveName(s.ArchiveName);
  char drive = AskDriveWindow(" ■■■ Restore ■■■ "_dos, "Quellaufwerk ? ([Enter] = A:)");
  if (drive == 0) return;
  if (drive == 'B' && !TwoFloppyDrives()) drive = 'A';
  if (!SourceReady(drive)) return;

  const std::string sourceDir = dos::GetCurrentDir(drive);
  DirectoriesBack directories;
  if (!EnterTarget(directories)) return;
  // The backup is searched where the drive stood before: the target may lie on the same drive.
  const std::string volumeDir = text::SameText(dos::GetCurrentDir(drive), sourceDir) ? std::string(1, drive) + ":" : sourceDir;
  std::string name, ext;
  if (!AskBackupName(name) || !FindBackup(drive, volumeDir, name, ext)) return;
  s.ArchiveName = text::JoinPath(sourceDir, name);
  const ui::Key mode = AskMode();
  if (mode == 0) return;
  std::string volume = VolumeFile(volumeDir, name, ext, 0);
  if (PasswordCheck(volume)) return;

  ArjServices.ClearForChild();
  ui::CursorNormal();
  int first = 0;
  int code = 0;
  while (true) {
    RestoreVolumeChanger changer(drive, volumeDir, name, ext, first);
    {
      dos::AnsweredRuns answered([&changer](std::string_view output) { return changer.Answer(output); });
      code = RunArjLineDirect(RestoreLine(RestoreModeSwitches(mode), volume));
    }
    // A backup extended in a directory goes on after the end of its first set.
    if (code != 0 || ext != ".000" || dos::IsFloppy(drive)) break;
    first = changer.LastVolume() + 1;
    volume = VolumeFile(volumeDir, name, ext, first);
    if (!dos::FileExists(volume)) break;
  }
  const bool pause = !s.VirusTest || ScanRestored();
  if (pause) {
    ui::WriteLine();
    PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  }
  if (code > 0) ArjFailureBox(code);
}

}  // namespace shell::backup
