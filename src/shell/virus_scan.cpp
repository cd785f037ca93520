/*
 * Has an external scanner check files and acts on its exit code, where 1 means a find. ScanFiles
 * takes files named by a spec; CheckArchiveForViruses unpacks the current archive into ARJTMP and
 * scans the copies there. Both end in ScanWith, which builds the command line, runs it and handles
 * a find. Relative specs depend on the current directory, so where it is changed for a scan it is
 * set back afterwards.
 */
#include "shell/virus_scan.h"

#include "config/session.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/locate.h"
#include "shell/main_loop.h"
#include "shell/scoped.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// Begins with a blank because it is appended straight to the words before it.
constexpr std::string_view kScanOptions = " /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE";

// The scanner the settings name; an empty SCANNER setting means the default one.
std::string ConfiguredScanner() { return Session.ScannerPath.empty() ? "SCAN.EXE" : Session.ScannerPath; }

bool IsScanProgram(std::string_view scannerPath) {
  return text::SameText(text::BaseName(text::NamePart(scannerPath)), "SCAN");
}

// Runs one scanner line; its exit code, or 255 (reported) when it could not be started.
int RunScannerLine(const std::string& line) {
  ClearForChild();
  ui::CursorNormal();
  const bool ran = dos::RunProgram(line, Session.SwapEnabled, Session.SwapMethod);
  ui::CursorHidden();
  if (!ran) {
    // A failed start without a DOS error is shown as 2, file not found. The 255 returned is not 1,
    // so ScanWith starts no second pass and asks no question.
    ShowDosError(dos::LastRun.DosError != 0 ? dos::LastRun.DosError : 2);
    return 255;
  }
  return dos::LastRun.ExitCode;
}

void OfferToDeleteArchive() {
  // The scanner's lines on what it found are still on the terminal: read before the box hides them.
  if (ui::ScreenSuspended()) {
    ui::WriteLine();
    PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  }
  const ui::Key key =
      ui::MessageBox(10, "Ein Virus wurde gefunden!\1", "  Soll das betroffene Archiv gelöscht werden ?  "_dos,
                     "[J/N]\1", ui::PalYellow, ui::PalBlue, 7, false, 0);
  if (IsYes(key)) dos::DeleteFile(ArchivePath());
}

// Steps 3 to 8 of a scan with a known scanner.
std::uint8_t ScanWith(const std::string& scanner, std::string_view spec, bool subdirectories, bool askDelete,
                      bool insideSourcePath) {
  const std::string remembered = dos::GetCurrentDir();
  const bool enterSource = insideSourcePath && !Session.SourcePath.empty();
  if (enterSource) {
    if (const int error = dos::EnterDir(Session.SourcePath); error != 0) {
      ShowDosError(error);
      return 0;
    }
  }
  const std::string words = scanner + " " + ScanSpecOf(spec);
  const int code = RunScannerLine(words + ScanOptions(scanner, subdirectories, false));
  if (code == 1) {
    // The second pass repeats the same files with /D, which other scanners are not given. Its exit
    // code is dropped: the 1 of the first pass is returned, so the caller still learns of the
    // find.
    if (IsScanProgram(scanner)) RunScannerLine(words + ScanOptions(scanner, subdirectories, true));
    if (askDelete) OfferToDeleteArchive();
  }
  if (enterSource) dos::EnterDir(remembered);
  return static_cast<std::uint8_t>(code);
}

}  // namespace

// Keeps the files and drops the switches behind them: "*.EXE A-B.COM -r /v" is cut at " -" to
// "*.EXE A-B.COM". The blank in the search text spares a hyphen inside a name; without a match
// find gives npos and substr keeps everything.
std::string ScanSpecOf(std::string_view spec) {
  std::string cut(spec.substr(0, spec.find(" -")));
  return cut.substr(0, cut.find('/'));
}

// These switches are for SCAN alone; another scanner gets none. With both flags set the result is
// " /SUB /D /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE".
std::string ScanOptions(std::string_view scannerPath, bool subdirectories, bool deleteInfected) {
  if (!IsScanProgram(scannerPath)) return {};
  return std::string(subdirectories ? " /SUB" : "") + (deleteInfected ? " /D" : "") + std::string(kScanOptions);
}

std::string FindScanner() {
  const std::string configured = ConfiguredScanner();
  if (dos::FileExists(configured)) return configured;
  const std::string name = text::NamePart(configured);
  if (std::string found = SearchFile(name); !found.empty()) return found;
  // The package's own scanner: the program directory is seldom on PATH.
  const std::string own = text::JoinPath(Session.ProgramDir, name);
  return dos::FileExists(own) ? own : std::string();
}

std::uint8_t ScanFiles(std::string_view spec, bool subdirectories, bool searchPath, bool askDelete,
                       bool insideSourcePath) {
  if (!Session.VirusTest) return 0;
  // Without searchPath the setting is used as it stands, so it must already name a scanner that
  // can be started.
  std::string scanner = Session.ScannerPath;
  if (searchPath) {
    scanner = FindScanner();
    if (scanner.empty()) {
      FileNotFoundBox(text::NamePart(ConfiguredScanner()));
      return 0;
    }
  }
  return ScanWith(scanner, spec, subdirectories, askDelete, insideSourcePath);
}

void CheckArchiveForViruses() {
  if (!ArjAvailable()) return;
  const std::string scanner = FindScanner();
  if (scanner.empty()) {
    FileNotFoundBox(text::NamePart(ConfiguredScanner()));
    return;
  }
  Restore<bool> virusTest(Session.VirusTest);
  Session.VirusTest = true;
  const std::string remembered = dos::GetCurrentDir();
  const std::string scratch = text::JoinPath(Session.TempDir, "ARJTMP");
  if (!dos::DirExists(scratch)) {
    if (const int error = dos::MakePath(scratch); error != 0) {
      ShowDosError(error);
      return;
    }
  }
  // ARJ unpacks into the current directory and "*.*" is scanned there, so nothing may run if
  // entering fails.
  if (const int error = dos::EnterDir(scratch); error != 0) {
    ShowDosError(error);
    dos::DeleteTree(scratch);
    return;
  }
  if (!PasswordCheck(ArchivePath())) {
    ClearForChild();
    const int code = RunArjLineDirect(VirusCheckLine());
    ScanWith(scanner, "*.*", true, true, false);
    ui::WriteLine();
    PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
    // What ARJ could not extract was not scanned: that is no clean result.
    if (code > 0) ArjFailureBox(code);
  }
  // Left before deleting, because DOS does not remove a directory that is current.
  dos::EnterDir(remembered);
  dos::DeleteTree(scratch);
}

void BindVirusScanFunctions() { BindMenuFunction(6, 12, CheckArchiveForViruses); }

}  // namespace shell
