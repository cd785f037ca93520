#include "shell/backup.h"

#include <cstdlib>

#include "config/session.h"
#include "dos/archive_bits.h"
#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/floppy_device.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "dos/system.h"
#include "dos/whole_files.h"
#include "shell/arj_bridge.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/backup_dialogs.h"
#include "shell/backup_files.h"
#include "shell/backup_volumes.h"
#include "shell/disk_forecast.h"
#include "shell/dos_shell.h"
#include "shell/floppy_tools.h"
#include "shell/main_loop.h"
#include "shell/pick.h"
#include "shell/prompts.h"
#include "shell/scoped.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "shell/virus_scan.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell::backup {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

constexpr int kSizeField = 10;
constexpr int kNameField = 8;
using ui::kWhite;
constexpr std::int64_t kDearjFallbackSize = 110000;
constexpr std::int64_t kInstallFallbackSize = 500;

const std::string kFormatWait = "■■■■■■  Bitte warten, Diskette wird gelöscht... ■■■■■■■"_dos;

// Everything the questions decide before ARJ runs.
struct BackupPlan {
  bool FixedSize = false;
  BackupTarget Target;
  bool Format = false;
  char Density = ' ';
  bool OnlyChanged = false;
  std::string WholeFiles;
  bool InstallCopy = false;
  std::string Reserve;
  std::string IndexPath;
  bool IndexExists = false;
  bool Overwrite = false;  // "Ü": the old index and the old volumes of the name go
  std::string Formatter;   // SPB.EXE with its path
};

// The extraction program for the first disk: DEARJ.EXE of the program directory, else ARJ itself.
std::string ExtractionProgram() {
  const std::string dearj = text::JoinPath(Session.ProgramDir, "DEARJ.EXE");
  return dos::FileExists(dearj) ? dearj : Session.ArjPath;
}

// The formatter's line for every new disk: a readable disk is emptied, another one formatted.
std::string FormatterLine(const BackupPlan& plan) {
  return plan.Formatter + " " + plan.Target.Drive + " " + plan.Density + " P D";
}

// Runs `step` in the directory ARJ runs in (SourcePath, when set) and comes back.
template <typename Step>
auto InSource(Step step) {
  DirectoriesBack directories;
  if (!Session.SourcePath.empty()) {
    directories.AlsoDrive(dos::DriveOf(Session.SourcePath));
    if (dos::ChangeDir(Session.SourcePath) == 0) dos::ChangeDrive(dos::DriveOf(Session.SourcePath));
  }
  return step();
}

// The size of each volume. A disk that is formatted first holds what its format holds (a smaller
// size typed is kept); ARJ's own measuring would take the host's free space.
std::string VolumeSizeFor(const BackupPlan& plan) {
  if (!plan.Format) return Session.VolumeSize;
  std::int64_t capacity = plan.Density == '4'   ? kFloppyCapacities[0]
                          : plan.Density == '7' ? kFloppyCapacities[1]
                                                : dos::FloppyCapacity(dos::DriveType(plan.Target.Drive - 'A'));
  if (capacity <= 0) capacity = kFloppyCapacities[3];
  if (plan.FixedSize) {
    const long long typed = std::atoll(Session.VolumeSize.c_str());
    if (typed > 0 && typed < capacity) capacity = typed;
  }
  return text::IntToText(capacity);
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Step 2: volumes of a size the user types, or of what the target holds.
bool AskFixedSize(BackupPlan& plan) {
  const ui::Key key = AskBlue(11, "  Teilarchive bestimmter Größe erzeugen ?  "_dos, "[J/N]\x01");
  if (IsCancelKey(key)) return false;
  if (!IsYes(key)) return true;
  plan.FixedSize = true;
  const std::string_view title = " Geben Sie bitte die Größe (in Bytes) ein » "_dos;
  while (true) {
    std::string size = Session.VolumeSize;
    if (IsCancelKey(AskInWindow(11, 69, title, kSizeField, false, size))) return false;
    size = text::Strip(size, text::StripMode::Both);
    if (AllDigits(size) && size.find_first_not_of('0') != std::string::npos) {
      Session.VolumeSize = size.substr(size.find_first_not_of('0'));
      return true;
    }
    Warn(12, "  Bitte die Größe als Zahl von Bytes eingeben !  "_dos, "", true);
  }
}

// Step 3c: the directory on a drive other than A and B.
bool AskTargetDirectory(BackupPlan& plan, char drive) {
  std::string dir = std::string(1, drive) + ":\\";
  const ui::Key exit = AskDirectory(dir);
  if (IsCancelKey(exit)) return false;
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  if (dir.empty()) dir = std::string(1, drive) + ":";
  if (!ConfirmDirectory(dir)) return false;
  plan.Target.Dir = dir;
  return true;
}

// Steps 3d and 3e for a floppy: formatting with its density, or a disk that is in.
enum class FloppyAnswer { Ready, Again, End };
FloppyAnswer AskFloppy(BackupPlan& plan, char drive) {
  const ui::Key key = AskBlue(12, "  Sollen die Disketten vorher gelöscht/formatiert werden? [J/N]  "_dos);
  if (IsCancelKey(key)) return FloppyAnswer::End;
  if (IsYes(key)) {
    plan.Format = true;
    if (!AskDensity(drive - 'A', plan.Density)) return FloppyAnswer::End;
    plan.Formatter = FindTool("SPB.EXE");
    if (plan.Formatter.empty()) {
      FileNotFoundBox("SPB.EXE");
      return FloppyAnswer::End;
    }
    return FloppyAnswer::Ready;
  }
  if (!DriveReadyFor(drive)) {
    const ui::Key again = Warn(12, "Laufwerk "_dos + drive + ": nicht bereit !",
                               "  Bitte Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos, false);
    return IsCancelKey(again) ? FloppyAnswer::End : FloppyAnswer::Again;
  }
  const std::int64_t free = dos::DiskFree(drive);
  if (free <= 0) {
    const ui::Key again = Warn(12, "  Auf der Diskette ist kein Platz mehr frei !  ",
                               "  Bitte andere Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos, false);
    return IsCancelKey(again) ? FloppyAnswer::End : FloppyAnswer::Again;
  }
  if (!plan.FixedSize) Session.VolumeSize = text::IntToText(free);
  return FloppyAnswer::Ready;
}

// Step 3: the target drive and directory.
bool AskTarget(BackupPlan& plan) {
  while (true) {
    char drive = AskDriveWindow(" ■■■ Backup ■■■ "_dos, "Ziellaufwerk ? ([Enter] = A:)");
    if (drive == 0) return false;
    if (drive == 'B' && !TwoFloppyDrives()) drive = 'A';
    plan.Target.Drive = drive;
    plan.Target.Floppy = dos::IsFloppy(drive);
    if (!plan.Target.Floppy) return AskTargetDirectory(plan, drive);
    plan.Target.Dir = std::string(1, drive) + ":";
    switch (AskFloppy(plan, drive)) {
      case FloppyAnswer::Ready: return true;
      case FloppyAnswer::End: return false;
      case FloppyAnswer::Again: break;
    }
  }
}

// Steps 5 to 7: archive bits, whole files, room for the installation copy.
bool AskOptions(BackupPlan& plan) {
  ui::Key key = AskPlain(12, "  Alle Dateien archivieren, oder nur geänderte ?  "_dos, "[A/G], ([Esc] = Ende)");
  if (IsCancelKey(key)) return false;
  plan.OnlyChanged = key == 'G';
  key = AskPlain(12, "  Teilung von Dateien über Laufwerksgrenzen zulassen ?  "_dos, "[J/N], ([Esc] = Ende)");
  if (IsCancelKey(key)) return false;
  plan.WholeFiles = key == 'N' ? "w" : "";
  if (!Session.ArjVersion24) return true;
  key = AskPlain(12, "  Platz auf Ziellaufwerk für (DE)ARJ.EXE und INSTALL.BAT reservieren ?  "_dos,
                 "[J/N], ([Esc] = Ende)");
  if (IsCancelKey(key)) return false;
  plan.InstallCopy = IsYes(key);
  if (plan.InstallCopy) {
    std::int64_t dearj = dos::FileSizeOf(ExtractionProgram());
    if (dearj <= 0) dearj = kDearjFallbackSize;
    std::int64_t install = dos::FileSizeOf(text::JoinPath(Session.ProgramDir, "INSTALL.ASC"));
    if (install <= 0) install = kInstallFallbackSize;
    // The whole number: a cut one would keep too little room free.
    plan.Reserve = "r" + text::IntToText(dearj + install + 1024);
  }
  return true;
}

// The drive the files come from: that of SourcePath, else the current one.
char SourceDrive() {
  const std::string& source = Session.SourcePath;
  if (source.size() >= 2 && source[1] == ':') return text::UpCaseChar(source[0]);
  return dos::GetCurrentDrive();
}

// Step 8: the backup's name and its index file.
bool AskName(BackupPlan& plan) {
  std::string name = text::UpCaseStr(text::BaseName(Session.ArchiveName)).substr(0, kNameField);
  const std::string_view title = " Name für das Backup ? : "_dos;
  while (true) {
    if (IsCancelKey(AskInWindow(22, 59, title, kNameField, true, name))) return false;
    name = text::Strip(name, text::StripMode::Both);
    if (name.empty()) name = std::string("BACKUP_") + SourceDrive();
    if (IsBackupName(name, false)) break;
    Warn(12, "  Der Name darf nur Zeichen eines DOS-Dateinamens enthalten !  ", "", true);
  }
  plan.Target.Name = name;
  plan.IndexPath = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), name + ".INX");
  return true;
}

// Step 10: a new index, or the old one extended.
bool AskIndex(BackupPlan& plan) {
  ui::OpenWindow(3, 10, 77, 16, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  plan.IndexExists = dos::FileExists(plan.IndexPath);
  plan.Overwrite = false;
  if (plan.IndexExists) {
    ui::PutTextColours(4, 12, kWhite, ui::PalBlue, text::PadCentre("Indexdatei " + plan.IndexPath + " existiert bereits!", 72));
    ui::PutTextColours(4, 14, kWhite, ui::PalBlue, text::PadCentre("Überschreiben oder verlängern? [Ü/V]"_dos, 72));
    const ui::Key key = ui::ReadKeyUpper();
    ui::PutTextColours(4, 12, kWhite, ui::PalBlue, std::string(72, ' '));
    ui::PutTextColours(4, 14, kWhite, ui::PalBlue, std::string(72, ' '));
    if (IsCancelKey(key)) {
      ui::CloseWindow();
      return false;
    }
    plan.Overwrite = key == ui::KeyUmlautUpperU || key == ui::KeyEnter || key == ui::KeyMouseLeft;
  }
  const std::string how = !plan.IndexExists || plan.Overwrite ? std::string("erzeugt") : std::string("verlängert"_dos);
  ui::PutTextColours(4, 13, ui::PalYellow, ui::PalBlue,
                     text::PadCentre("■■■ Indexdatei "_dos + plan.IndexPath + " wird " + how + ". ■■■"_dos, 72));
  ui::UpdateScreen();
  ui::WaitKeyOrTime(1500);
  ui::CloseWindow();
  return true;
}

// Step 11: the batch file that empties or formats each new disk.
bool WriteVolumeBatch(const BackupPlan& plan, const std::string& path) {
  const bool dos330 = dos::DosMajor() > 3 || (dos::DosMajor() == 3 && dos::DosMinor() >= 30);
  const std::string cls = Session.Uses4Dos ? "CLS BRI WHI ON BLU" : "CLS";
  const std::string lines[] = {dos330 ? "@ECHO OFF" : "ECHO OFF",
                               cls,
                               "ECHO.",
                               "ECHO" + text::PadCentre(kFormatWait, 80),
                               "ECHO.",
                               FormatterLine(plan),
                               cls};
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  if (const int error = dos::WriteWhole(dos::HostPathOf(path), content); error != 0) {
    ShowDosError(error);
    return false;
  }
  return true;
}

// Step 12: the password for the run; false when the user cancelled.
bool AskRunPassword() {
  Session.PasswordSwitch.clear();
  if (!Session.PasswordMode) return true;
  ui::Key key = 0;
  const std::string password = AskPassword(key);
  if (IsCancelKey(key) || PasswordRefused(password)) return false;
  Session.PasswordSwitch = PasswordSwitchFor(password);
  return true;
}

// Volumes of the name in the target directory: their numbers.
std::vector<int> ExistingVolumes(const BackupTarget& target) {
  std::vector<int> numbers;
  dos::FindState state;
  dos::SearchRec rec;
  std::string pattern = VolumeFile(target.Dir, target.Name, ".000", 0);
  pattern.replace(pattern.size() - 3, 3, "???");
  for (int rc = dos::FindFirst(pattern, dos::AttrArchive, state, rec); rc == 0; rc = dos::FindNext(state, rec)) {
    const std::string ext = text::ExtPart(rec.Name);
    if (ext.size() == 4 && AllDigits(ext.substr(1))) numbers.push_back(std::stoi(ext.substr(1)));
  }
  return numbers;
}

// The number of the first volume ARJ writes. ARJ would update a set it finds under the name and
// leave it broken: an old backup is deleted when the user chose to overwrite it, otherwise the
// new volumes follow its last one.
int FirstVolumeNumber(const BackupPlan& plan) {
  int first = 0;
  for (const int number : ExistingVolumes(plan.Target)) {
    if (plan.Overwrite) dos::DeleteFile(VolumeFile(plan.Target.Dir, plan.Target.Name, ".000", number));
    else first = std::max(first, number + 1);
  }
  return first;
}

// The files ARJ gets and the backup marks: all of the file specification, or the changed ones.
// False when there is nothing to save.
bool ListFilesToSave(const BackupPlan& plan, const std::string& listPath, std::vector<BackupFile>& saved) {
  saved = FilesOfSpec(Session.FileSpec, !Session.SubdirSwitch.empty());
  if (plan.OnlyChanged) saved = ChangedFiles(saved);
  if (saved.empty()) {
    if (plan.OnlyChanged)
      Warn(12, "  Seit dem letzten Backup wurde keine Datei geändert.  "_dos, "", true);
    else
      NothingFoundBox();
    return false;
  }
  std::vector<std::string> lines;
  for (const BackupFile& file : saved) lines.push_back(ArjExactListLine(file.ArjName));
  if (!WriteNameList(listPath, lines)) {
    ShowDosError(dos::LastDosError);
    return false;
  }
  return true;
}

// Step 13g: the extraction program and INSTALL.BAT beside the first volume.
void CopyInstallation(const BackupPlan& plan, const VolumeFiles& written) {
  const BackupTarget& target = plan.Target;
  const std::string first = VolumeFile(target.Dir, target.Name, ".000", target.FirstNumber);
  if (target.Floppy) {
    ui::MessageBox(12, " Bitte legen Sie nun noch einmal die erste Backup-Diskette ",
                   "in Laufwerk "_dos + target.Drive + ": ein", "", ui::PalYellow, 15, ui::PalBlue, true, 0);
    const std::string again = "  Bitte erste Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos;
    while (true) {
      ui::Key key = 0;
      if (!DriveReadyFor(target.Drive))
        key = Warn(12, "Laufwerk "_dos + target.Drive + ": nicht bereit !", again, false);
      else if (!written.IsIn(target.Dir, text::NamePart(first)))
        key = Warn(12, "Falsche Diskette im Laufwerk !", again, false);
      else
        break;
      if (IsCancelKey(key)) return;
    }
  }
  const std::string program = ExtractionProgram();
  ui::OpenWindow(12, 11, 68, 15, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(13, 67, 13, kWhite | 0x80, ui::PalBlue,
                     " " + text::NamePart(program) + " und INSTALL.BAT werden kopiert ...");
  ui::UpdateScreen();
  if (!dos::CopyFile(program, InDirectory(target.Dir, text::NamePart(program)))) ShowDosError(29);
  const std::string install = text::JoinPath(Session.ProgramDir, "INSTALL.ASC");
  if (!dos::FileExists(install))
    ui::MessageBox(10, "Datei INSTALL.ASC nicht gefunden !\1", "   Diese muß sich im Trovamat-Verzeichnis befinden.  "_dos, "",
                   ui::PalYellow, 15, ui::PalRed, true, 0);
  else if (!dos::CopyFile(install, InDirectory(target.Dir, "INSTALL.BAT")))
    ShowDosError(29);
  ui::CloseWindow();
}

// The volume set is kept whole: the old index and volumes go only now that ARJ is about to run.
void ClearOldBackup(const BackupPlan& plan) {
  if (plan.IndexExists && plan.Overwrite) dos::DeleteFile(plan.IndexPath);
}

// Step 13: the first disk, the scan, ARJ and what follows it.
void RunBackup(BackupPlan& plan, const std::string& batchPath) {
  SessionSettings& s = Session;
  ArjServices.ClearForChild();
  if (plan.Format) {
    ui::PutTextCentred(24, kWhite, ui::PalBlue, text::PadCentre(kFormatWait, 79));
    dos::RunProgram(FormatterLine(plan), false);
  }
  if (s.VirusTest) {
    if (SelectionLength > 570) {
      const ui::Key key = ui::MessageBox(12, "   Kann Virentest nicht ausführen !   \1"_dos, "Kommandozeile zu lang.",
                                         "Weiter = [W], Abbruch = andere Taste", ui::PalYellow, 15, ui::PalRed, false, 0);
      if (key != 'W' && key != 'w') return;
    } else if (ScanFiles(s.FileSpec, !s.SubdirSwitch.empty(), true, false, true) != 0) {
      ui::WriteLine();
      PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
      return;
    }
  }

  shell::Restore<std::string> spec(s.FileSpec), subdirs(s.SubdirSwitch), sfx(s.SfxSwitch);
  s.SfxSwitch.clear();

  // What is marked must be what ARJ saved: where bits can be kept, ARJ gets the list of the files.
  const std::int64_t listedAt = dos::NowNanoseconds();
  TempFile list(text::JoinPath(s.TempDir, "BACKUP.LST"));
  std::vector<BackupFile> saved;
  const bool marking = InSource([] { return dos::KeepsArchiveBits(dos::HostPathOf(dos::GetCurrentDir())); });
  if (marking) {
    if (!InSource([&] { return ListFilesToSave(plan, list.path, saved); })) return;
    s.FileSpec = "!" + list.path + SwitchWordsOf(spec.saved);
    s.SubdirSwitch.clear();
  }
  plan.Target.BatchFile = plan.Format ? batchPath : "";
  ClearOldBackup(plan);
  plan.Target.FirstNumber = FirstVolumeNumber(plan);

  BackupCommand command;
  command.WholeFiles = plan.WholeFiles;
  command.VolumeSize = VolumeSizeFor(plan);
  command.Reserve = plan.Reserve;
  command.FirstVolume = VolumeFile(plan.Target.Dir, plan.Target.Name, ".000", plan.Target.FirstNumber);
  command.FileSpec = s.FileSpec;
  command.ArchiveBits = plan.OnlyChanged ? " -b1" : " -b2";
  command.IndexFile = plan.IndexPath;

  BackupVolumeChanger changer(plan.Target);
  int code = 0;
  {
    dos::AnsweredRuns answered([&changer](std::string_view output) { return changer.Answer(output); });
    code = RunArj(BackupCommandPart(command));
  }
  changer.Written().Remember(command.FirstVolume);
  if (code == 0 && marking) MarkSaved(saved, listedAt);
  ui::WriteLine();
  PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  ui::CursorHidden();
  // A failed backup is never taken for a good one.
  if (code > 0) ArjFailureBox(code);
  if (code == 0 && plan.InstallCopy) CopyInstallation(plan, changer.Written());
}

}  // namespace

void Backup() {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  BackupPlan plan;
  if (!AskFixedSize(plan) || !AskTarget(plan)) return;
  if (!AskOptions(plan)) return;
  if (plan.OnlyChanged && !InSource([] { return dos::KeepsArchiveBits(dos::HostPathOf(dos::GetCurrentDir())); })) {
    Warn(12, "  Dieses Dateisystem kann keine Archiv-Attribute speichern:  ",
         "  es werden alle Dateien gesichert.  ", true);
    plan.OnlyChanged = false;
  }
  if (!AskName(plan)) return;

  DirectoriesBack directories;
  const bool fromSelection = !s.SelectionDir.empty();
  if (fromSelection) {
    s.SubdirSwitch.clear();
    directories.AlsoDrive(dos::DriveOf(s.SelectionDir));
    if (const int error = dos::EnterDir(s.SelectionDir); error != 0) {
      ShowDosError(error);
      return;
    }
  }
  if (!AskIndex(plan)) return;
  TempFile batch(text::JoinPath(s.TempDir, s.Uses4Dos ? "ARJSPB.BTM" : "ARJSPB.BAT"));
  if (plan.Format && !WriteVolumeBatch(plan, batch.path)) return;
  if (!AskRunPassword()) return;
  RunBackup(plan, batch.path);
  if (fromSelection) s.SelectionDir.clear();
}

void BindBackupFunctions() {
  BindMenuFunction(3, 6, DiskCountForecast);
  BindMenuFunction(3, 7, Backup);
  BindMenuFunction(4, 10, Restore);
}

}  // namespace shell::backup
