/*
 * Runs ARJ and reports how it went. RunArchiveFunction is the outer frame: it enters the selection
 * directory, asks for the password, clears the screen and calls the function it was given, which
 * typically goes on to RunArj or RunArjLineInSource. Those enter SourcePath, and the line ends in
 * RunArjLineDirect, which starts the launcher. Exit codes travel back the same way, with -1
 * meaning that nothing ran, so callers test for greater than zero before they show the failure
 * box. Directory changes are undone by DirectoryStay when its scope ends.
 */
#include "shell/arj_run.h"

#include "dos/environment.h"
#include "dos/errors.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_bridge.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_temp_files.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

constexpr int kParameterField = 36;
constexpr std::size_t kNamesShown = 72;
constexpr int kParameterPauseMs = 65000;

void DefaultFileNotFoundBox(std::string_view name) {
  ui::MessageBox(11, "  Datei " + std::string(name) + " nicht gefunden !  \1", "", "", ui::PalYellow, ui::PalYellow,
                 ui::PalRed, true, 0);
}

void DefaultShowDosError(int number) {
  ui::MessageBox(12, "  " + std::string(dos::DosErrorText(number)) + "  ", "", "", ui::PalYellow, ui::PalYellow,
                 ui::PalRed, true, 0);
}

// Changes into `dir` (and onto its drive, so that ARJ starts there) for the length of one
// function and back again.
class DirectoryStay {
 public:
  // False (with the DOS error shown) when the change failed.
  bool Enter(const std::string& dir) {
    // DOS keeps a current directory for each drive, so two are saved: the one in use now and the
    // one on the target drive.
    saved_ = dos::GetCurrentDir();
    const char drive = dos::DriveOf(dir);
    savedOnDrive_ = dos::GetCurrentDir(drive);
    int error = dos::ChangeDir(dir);
    if (error == 0) error = dos::ChangeDrive(drive);
    if (error != 0) {
      // ChangeDir may have worked before ChangeDrive failed, so the target drive gets its
      // directory back here; the destructor does nothing while entered_ is false.
      dos::ChangeDir(savedOnDrive_);
      ArjServices.ShowDosError(error);
      return false;
    }
    entered_ = true;
    return true;
  }
  // Undoes the change in reverse. After going from C:\WORK to D:\DATA while D: stood at D:\OLD, it
  // sets D:\OLD, returns to drive C and sets C:\WORK. With both on one drive the first step is
  // simply repeated by the last.
  ~DirectoryStay() {
    if (!entered_) return;
    dos::ChangeDir(savedOnDrive_);
    dos::ChangeDrive(saved_.front());
    dos::ChangeDir(saved_);
  }

 private:
  std::string saved_;
  std::string savedOnDrive_;
  bool entered_ = false;
};

// Both the line and ARJ_SW can carry a password switch, so both pass through MaskPassword. False
// means that the user cancelled, which RunArj turns into -1.
bool ShowDebugLine(const std::string& line) {
  ui::WriteLine();
  ui::WriteLine("Es wird versucht, folgenden ARJ-Befehl auszuführen: "_dos);
  ui::WriteLine();
  ui::WriteText(MaskPassword(line));
  ui::WriteLine();
  ui::WriteLine();
  ui::WriteLine("Die Umgebungsvariable ARJ_SW hat den Wert: "_dos + MaskPassword(dos::GetEnvVar("ARJ_SW")));
  ui::WriteLine();
  ui::WriteLine("Bitte Taste drücken... ([Esc] = Abbruch)"_dos);
  ui::WriteLine();
  return !IsCancelKey(ui::ReadKey());
}

void ShowDebugResult(int exitCode) {
  ui::WriteLine();
  ui::WriteLine("ARJ hat folgenden Fehlercode ausgegeben: "_dos + text::IntToText(exitCode));
  ui::WriteLine();
  ui::WriteLine();
  ui::WriteLine("Bitte Taste drücken..."_dos);
  ui::WriteLine();
  ui::ReadKey();
}

// What NamesWithoutMember finds from where RunArj runs ARJ (a source path that cannot be entered
// is RunArj's to report).
std::vector<std::string> NamesWithoutMemberInSource() {
  const std::string here = dos::GetCurrentDir();
  if (!Session.SourcePath.empty() && dos::EnterDir(Session.SourcePath) != 0) return {};
  std::vector<std::string> names = NamesWithoutMember(Session.FileSpec, ArchivePath());
  // Back to where the frame stands, since RunArj makes its own change into SourcePath later.
  if (!Session.SourcePath.empty()) dos::EnterDir(here);
  return names;
}

}  // namespace

// The default AllocListBuffer reports success, so functions that ask for the pick-list buffer also
// run without the shell core.
ArjShellServices ArjServices{
    DefaultFileNotFoundBox,
    [](int fg, int bg, int ms) { ui::AnyKeyPrompt(fg, bg, ms); },
    [] { ui::ClearInColours(7, ui::PalBlue); },
    DefaultShowDosError,
    [] { return true; },
};

int RunArjLineDirect(std::string_view line) {
  ui::CursorNormal();
  const ArjTempFiles temporary(ArjTempDirectories());
  const bool ran = dos::RunProgram(line, Session.SwapEnabled, Session.SwapMethod);
  // An ARJ that ended by a signal (or failed) may have left its temporary archive.
  if (ran && dos::LastRun.ExitCode != 0) temporary.RemoveLeftovers();
  ui::CursorHidden();
  if (!ran) {
    // When the launcher gives no DOS error, 2 is shown, the DOS code for "file not found".
    ArjServices.ShowDosError(dos::LastRun.DosError != 0 ? dos::LastRun.DosError : 2);
    return -1;
  }
  return dos::LastRun.ExitCode;
}

// `line` is already complete, so file names in it that are relative are resolved from SourcePath
// and not from the caller's directory.
int RunArjLineInSource(std::string_view line) {
  DirectoryStay source;
  if (!Session.SourcePath.empty() && !source.Enter(Session.SourcePath)) return -1;
  return RunArjLineDirect(line);
}

int RunArj(std::string_view commandPart) {
  DirectoryStay source;
  if (!Session.SourcePath.empty() && !source.Enter(Session.SourcePath)) return -1;
  // Composed only after the directory change. Each return below leaves SourcePath again through
  // the destructor of `source`.
  const std::string line = RunArjLine(commandPart);
  if (Session.DebugMode && !ShowDebugLine(line)) return -1;
  const int exitCode = RunArjLineDirect(line);
  // A negative code is no ARJ result, so there is nothing to display for it.
  if (Session.DebugMode && exitCode >= 0) ShowDebugResult(exitCode);
  return exitCode;
}

void ArjFailureBox(int exitCode) {
  // ARJ's own lines on why are still on the terminal: they are read before the box hides them.
  if (ui::ScreenSuspended()) {
    ui::WriteLine();
    ArjServices.PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  }
  ui::MessageBox(12, "■■■ Fehler beim Archiv-Handling ! ■■■\1"_dos,
                 "ARJ hat den Fehlercode "_dos + text::IntToText(exitCode) + " zurückgegeben."_dos,
                 " Bitte schauen Sie in dessen Dokumentation nach, was der Fehler bedeutet. "_dos, ui::PalYellow,
                 ui::PalYellow, ui::PalRed, false, 0);
}

std::string NamesBoxLine(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : "  ") + name;
  if (list.size() > kNamesShown) list = list.substr(0, kNamesShown - 3) + "...";
  return " " + list + " ";
}

void NamesNotProcessedBox(const std::vector<std::string>& names) {
  ui::MessageBox(12, "■■■ Nicht verarbeitet: keine solche Datei im Archiv ■■■\1"_dos, NamesBoxLine(names), "",
                 ui::PalYellow, ui::PalYellow, ui::PalRed, true, 0);
}

void RunArjWithParameters() {
  if (Session.ArjMissing) {
    ArjServices.FileNotFoundBox("ARJ.EXE");
    return;
  }
  std::string parameters;
  if (IsCancelKey(AskLine(" Geben Sie bitte die Parameter ein » "_dos, kParameterField, parameters))) return;
  // Must come before FreeParametersLine, so that the line is composed with the current password
  // settings.
  if (PasswordCheck(ArchivePath())) return;
  ArjServices.ClearForChild();
  const int exitCode = RunArjLineDirect(FreeParametersLine(parameters));
  ui::WriteLine();
  ArjServices.PauseAfterRun(ui::PalYellow, ui::PalBlue, kParameterPauseMs);
  // A code of -1 was already reported by RunArjLineDirect and gets no second box.
  if (exitCode > 0) ArjFailureBox(exitCode);
}

bool RunArchiveFunction(const ArchiveFrameOptions& options, const std::function<int()>& run) {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    ArjServices.FileNotFoundBox("ARJ.EXE");
    return false;
  }
  if (options.ListBuffer && !ArjServices.AllocListBuffer()) return false;
  // Declared at function level so that the selection directory stays current through the run and
  // the boxes after it.
  DirectoryStay selection;
  const bool useSelection = options.UseSelectionDir && !s.SelectionDir.empty();
  if (useSelection) {
    if (!selection.Enter(s.SelectionDir)) return false;
    if (options.EmptySubdirForSelection) s.SubdirSwitch.clear();
  }
  const std::string sfx = s.SfxSwitch;
  // Used on both ways out below this point, after a cancelled password and after the run.
  // SelectionDir is emptied only if this call used it, so a selection serves one function.
  const auto putBack = [&] {
    s.SfxSwitch = sfx;
    if (useSelection) s.SelectionDir.clear();
  };
  if (options.CheckPassword && PasswordCheck(options.PasswordArchive.empty() ? ArchivePath() : options.PasswordArchive)) {
    putBack();
    return false;
  }
  // Looked up before the run: a deleted member would not answer any more.
  const std::vector<std::string> withoutMember =
      options.ReportNamesWithoutMember ? NamesWithoutMemberInSource() : std::vector<std::string>{};
  // Comes after the copy in `sfx` was taken and before run(), because the command line is composed
  // inside run().
  if (options.EmptySfxForRun) s.SfxSwitch.clear();
  ArjServices.ClearForChild();
  ui::CursorNormal();
  const int exitCode = run();
  ui::WriteLine();
  ArjServices.PauseAfterRun(ui::PalYellow, ui::PalBlue, options.PauseMs);
  // ARJ's failure is reported: a run that did not do its work is never passed off as done.
  if (exitCode > 0) ArjFailureBox(exitCode);
  // With names left over, exit code 0 shows just this box, a positive code shows it after the
  // failure box, and -1 shows neither, as ARJ passed over nothing.
  if (exitCode >= 0 && !withoutMember.empty()) NamesNotProcessedBox(withoutMember);
  putBack();
  return exitCode >= 0;
}

}  // namespace shell
