// The installer's run from start to end: everything after the dialog, and the way out.
#include "install/installer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "config/config_services.h"
#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/errors.h"
#include "dos/files.h"
#include "dos/host_process.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "dos/whole_files.h"
#include "install/boxes.h"
#include "install/package.h"
#include "install/package_owner.h"
#include "install/profile.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace install {

using namespace text::literals;

namespace {

// Only NoSpace stops RunInstaller; after NotMoved it goes on to the configuration and the
// variables. Moved is also returned when single files were missing or stayed behind.
enum class MoveEnd { Moved, NotMoved, NoSpace };

// The way out of every run: the windows still open close, and instead of the warm start the
// user learns when the changes take effect.
class InstallerExit {
 public:
  explicit InstallerExit(const InstallRun& run) : run_(run) {}
  ~InstallerExit() {
    // Closes at most three windows and stops earlier when none is left. This comes before the
    // notice, so that the notice does not appear over a leftover window.
    for (int i = 0; i < 3 && ui::OpenWindowCount() > 0; ++i) ui::CloseWindow();
    if (run_.RebootFlag) NextLoginNotice();
    ui::CursorNormal();
    ui::UseDosColours();
  }
  // A copy would run the way out a second time.
  InstallerExit(const InstallerExit&) = delete;
  InstallerExit& operator=(const InstallerExit&) = delete;

 private:
  // A reference, because RebootFlag is set long after this object is built and is read only in the
  // destructor. The run has to outlive it.
  const InstallRun& run_;
};

// Gives the path of a file in the target; the function of the same name in dialog.cpp tests for
// existence and is local to that file.
std::string InTarget(const InstallRun& run, std::string_view name) { return text::JoinPath(run.TargetDir, name); }

// The drives the finders search: every mapped letter except the floppies A and B.
std::string FixedDriveList() {
  std::string letters;
  // 24 is the alphabet without A and B. With C, D and Z mapped the result is "CDZ".
  for (const char letter : dos::ConfiguredLetters())
    if (letter != 'A' && letter != 'B' && letters.size() < 24) letters.push_back(letter);
  return letters;
}

MoveEnd MoveFiles(InstallRun& run) {
  // Twice the package's space: a package of 600,000 bytes needs more than 1,200,000 free, and
  // exactly that many is still refused below.
  const std::uint64_t needed = 2 * DirectorySpace(run.PackageDir);
  if (dos::GetAttr(text::StripSlash(run.TargetDir)) != dos::AttrDirectory && !text::IsRoot(run.TargetDir))
    return MoveEnd::NotMoved;
  const char drive = dos::DriveOf(run.TargetDir);
  // The target stays the current directory for the rest of the run, and ReadDocumentation relies
  // on it when it looks for bare file names.
  int error = dos::ChangeDrive(drive);
  if (error == 0) error = dos::ChangeDir(run.TargetDir);
  if (error != 0) {
    config::ShowDosErrorBox(error);
    return MoveEnd::NotMoved;
  }
  const std::int64_t free = dos::DirectoryFree(run.TargetDir);
  // A negative value means the free space is unknown and is refused as well. It is tested first,
  // as the cast would turn it into a huge number.
  if (free < 0 || static_cast<std::uint64_t>(free) <= needed) {
    NoSpaceBox(needed);
    return MoveEnd::NoSpace;
  }

  OpenCopyWindow();
  PackageMove move;
  move.PackageDir = dos::HostPathOf(run.PackageDir);
  move.TargetDir = dos::HostPathOf(run.TargetDir);
  // Compares the DOS drive letters, not the file systems of the host.
  move.SameDrive = dos::DriveOf(run.PackageDir) == drive;
  move.CnfInTarget = run.CnfExists;
  move.TooInTarget = run.TooExists;
  move.RouInTarget = run.RouExists;
  move.ColInTarget = run.ColExists;
  move.ReplaceRou = run.ReplaceRou;
  move.ReplaceCol = run.ReplaceCol;
  move.InstallerFile = run.InstallerFile;
  const MoveOutcome outcome = MovePackage(move);
  ui::CloseWindow();

  // Both lists are only reported. The second box names one reason, the first error met, for all
  // its files.
  if (!outcome.Missing.empty())
    FileListBox("  Diese Dateien fehlen im Paket und wurden nicht installiert:  ", outcome.Missing);
  if (!outcome.NotMoved.empty())
    FileListBox("  Diese Dateien blieben im Paketverzeichnis (" + std::string(dos::DosErrorText(outcome.FirstError)) +
                    "):  ",
                outcome.NotMoved);
  return MoveEnd::Moved;
}

void WriteInstallConfig(const InstallRun& run) {
  // Only N declines; any other key, Esc included, writes the file.
  if (Question("  Angaben abspeichern ? [J/N]  ") == 'N') return;
  const std::string host = dos::HostPathOf(InTarget(run, "TROVAM.CNF"));
  // A file that cannot be written is reported: the shell would otherwise start without it unawares.
  config::ShowDosErrorBox(host.empty() ? 15 : dos::WriteWhole(host, InstallConfigText(run.Settings)));
}

void SetVariables(const InstallRun& run) {
  const std::string cnf = InTarget(run, "TROVAM.CNF");
  const std::string rou = InTarget(run, "TROVAM.ROU");
  const std::string col = InTarget(run, "TROVAM.COL");
  const std::string drives = FixedDriveList();
  if (Question("  Umgebungsvariablen setzen ? [J/N]  ") != 'N') {
    // The programs started later inherit this process's environment, which has no size limit.
    const std::size_t needed = drives.size() + cnf.size() + rou.size() + col.size() + 18;
    // The 18 bytes in `needed` equal the four names with their equals signs: three times 5 and 3
    // for FF. The first element spells out std::pair because the element type of the list is
    // deduced from it alone.
    for (const auto& [name, value] : {std::pair{"ACNF", cnf}, {"AROU", rou}, {"ACOL", col}, {"FF", drives}})
      if (!dos::SetMasterEnvVar(name, value)) ReportEnvSpace(needed, 0, needed + 50);
  }

  const ui::Key key = Question("Datei AUTOEXEC.BAT anpassen ? [J/N]",
                               " (Eingabe von [K] fügt Änderungen nur als Kommentar ein) "_dos);
  // Unlike the question before, Esc, F10 and the right button decline here too, since this step
  // changes a file of the user's that outlasts the run.
  if (key == 'N' || key == ui::KeyEsc || key == ui::KeyMouseRight || key == ui::KeyF10) return;
  const char* home = std::getenv("HOME");
  // The profile is looked for below HOME, so a missing or relative value is reported as DOS error
  // 3, path not found, and nothing is written.
  if (home == nullptr || home[0] != '/') {
    config::ShowDosErrorBox(3);
    return;
  }
  // Host paths: a DOS path would depend on the drive table at login.
  ProfileBlock block;
  block.Variables = {{"ACNF", dos::HostPathOf(cnf)},
                     {"AROU", dos::HostPathOf(rou)},
                     {"ACOL", dos::HostPathOf(col)},
                     {"FF", text::Cp437ToUtf8(drives)}};
  block.PathDir = dos::HostPathOf(run.TargetDir);
  block.AsComments = key == 'K';
  config::ShowDosErrorBox(WriteProfileBlock(LoginProfilePath(home), block));
}

void ReadDocumentation(const InstallRun& run) {
  // Only J goes on here, so Enter skips the documentation.
  if (Question("  Dokumentation lesen ? [J/N]  ") != 'J') return;
  for (const char* name : {"README.TR", "TROVAM.DOC", "VERSION.TR"})
    if (dos::FileExists(name)) dos::RunProgram(run.Settings.Lister + " " + name, false);
}

}  // namespace

void SetFieldSettings() {
  ui::ResetInputSettings();
  // F10 has to be among the exit keys, or the dialog's fields could not be left with it to end the
  // program.
  ui::InputSettings.ExitKeys =
      ui::KeySetOf({ui::KeyEnter, ui::KeyEsc, ui::KeyMouseLeft, ui::KeyMouseRight, ui::KeyF10});
  ui::InputSettings.FieldFg = 0;
  ui::InputSettings.FieldBg = 7;
}

InstallRun NewRun(const std::string& packageDir, const std::string& installerFile) {
  InstallRun run;
  run.PackageDir = packageDir;
  run.InstallerFile = installerFile;
  // A second installation proposes the directory of the first.
  const std::string config = dos::GetEnvVar("ACNF");
  // With ACNF set to C:\TRVDIR\TROVAM.CNF the proposal is C:\TRVDIR. Without the variable
  // TargetDir stays empty and RunDialog fills in its default.
  if (!config.empty()) run.TargetDir = text::StripSlash(text::DirPart(config));
  return run;
}

// Runs while the target is examined, before the other fields are asked, so the old values appear
// there as proposals: the defaults fill only empty fields. If the file cannot be opened, the
// settings stay as they are.
void ReadOldConfig(InstallRun& run) {
  const std::string host = dos::HostPathOf(InTarget(run, "TROVAM.CNF"));
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) {
    config::ShowDosErrorBox(host.empty() ? 15 : dos::DosErrorFromErrno(errno));
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ReadOldConfigText(text.str(), dos::GetEnvVar("ARJ_SW"), run.Settings);
}

int RunInstaller(InstallRun& run) {
  // Declared first, so that its destructor runs at every return below.
  InstallerExit exit(run);
  ui::CursorHidden();
  SetFieldSettings();
  dos::BeforeChildHook = ui::SuspendScreen;
  dos::AfterChildHook = ui::ResumeScreen;
  // Checked before the main window opens and before a directory can be made, so a refused run
  // leaves nothing behind.
  if (PackageManagerOwns(dos::HostPathOf(run.PackageDir))) {
    PackageManagerBox();
    return 0;
  }

  OpenMainWindow();
  // Directories made for an installation that does not happen are not left behind empty.
  if (!RunDialog(run)) {
    RemoveMadeDirs(run, false);
    return 0;
  }
  // Targets or archive directories that were made and then given up in a later round of the dialog
  // go now; the two finally chosen stay.
  RemoveMadeDirs(run, true);
  if (MoveFiles(run) == MoveEnd::NoSpace) {
    RemoveMadeDirs(run, false);
    return 0;
  }
  // Has to be set before WriteInstallConfig, which builds the file from the settings.
  run.Settings.Version = AskArjVersion() ? "2.4" : "2.3";
  WriteInstallConfig(run);
  // Without EMS there is no RAM disk to offer.
  SetVariables(run);
  const ui::Key reboot = Question("  System zum Schluß neu booten, damit Änderungen wirksam werden ? [J/N]  "_dos);
  // Enter and the left button count as yes here, unlike in the questions that accept J alone.
  run.RebootFlag = reboot == 'J' || reboot == ui::KeyEnter || reboot == ui::KeyMouseLeft;
  ReadDocumentation(run);
  // Offered only without a reboot. The answer is just recorded; StartShellInTarget does the start.
  if (!run.RebootFlag) run.StartShell = Question("   Programm starten ? [J/N]   ") == 'J';
  ui::CloseWindow();
  return 0;
}

int StartShellInTarget(const InstallRun& run) {
  dos::ChildSpec shell;
  shell.Program = dos::HostPathOf(InTarget(run, "TROVAM.EXE"));
  // By convention the first argument is the program itself.
  shell.Arguments = {shell.Program};
  shell.Environment = dos::HostEnvironment();
  shell.WorkingDirectory = dos::HostPathOf(run.TargetDir);
  // Returns only on failure, as success replaces this process; what follows is therefore the error
  // path.
  const int error = dos::ReplaceProcess(shell);
  std::printf("INSTRO: Der Trovamat konnte nicht gestartet werden (%s): %s\n", std::strerror(error),
              shell.Program.c_str());
  return 1;
}

}  // namespace install
