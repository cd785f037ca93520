/*
 * Starts outside programs and the command processor for the menu. Typed commands go through
 * RunUserCommand and composed ones through RunSystemCommand, and both pass on the session's swap
 * settings. The other functions find the program and its file, show a box if one is missing, and
 * set up the cursor or screen before the launch. FindTool serves the package's own programs, while
 * the lister and the editor are used from their configured paths. PickForViewing sits on top: it
 * gets a file name and hands it to ShowWithLister or RunViewerTool.
 */
#include "shell/dos_shell.h"

#include "config/colours.h"
#include "dos/command_line.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/pc_services.h"
#include "dos/program_lookup.h"
#include "dos/whole_files.h"
#include "shell/arj_compose.h"
#include "shell/locate.h"
#include "shell/package_programs.h"
#include "shell/prompts.h"
#include "shell/services.h"
#include "shell/tool_prompt.h"
#include "config/session.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// Tests the key that ended the last field, so it has to be called before another field is read.
// CancelKey makes the same test on a key the caller already holds.
bool Cancelled() {
  return ui::LastExitKey == ui::KeyEsc || ui::LastExitKey == ui::KeyF10 || ui::LastExitKey == ui::KeyMouseRight;
}

bool CancelKey(ui::Key key) { return key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight; }

// The banner asks for EXIT, which a host sh does not know. An interactive sh first runs the file
// that ENV names: for the length of the DOS shell that is a file of ours that teaches it EXIT (and
// still runs the user's own ENV file first).
class ExitWordForShell {
 public:
  // The old ENV value is taken before the variable is changed, as the script and the destructor
  // both need it.
  ExitWordForShell() : saved_(dos::GetEnvVar("ENV")), file_(text::JoinPath(Session.TempDir, "TROVAM.ENV")) {
    std::string script;
    if (!saved_.empty()) script += ". " + dos::QuoteForHost(text::Cp437ToUtf8(saved_)) + "\n";
    // The definition follows the user's own file, so an EXIT defined there is replaced by this
    // one.
    script += "EXIT() { exit \"$@\"; }\n";
    const std::string host = dos::HostPathOf(file_);
    // The && chain stops at the first failure: ENV is not touched unless the script has a host
    // path and was written completely. The shell then still starts, just without the EXIT word.
    written_ = !host.empty() && dos::WriteWhole(host, script) == 0 &&
               dos::SetEnvVar("ENV", text::Utf8ToCp437(host));
  }
  // Puts ENV back before the file it names is deleted, so ENV does not point to a missing script.
  // Nothing is undone if the constructor did not finish its work.
  ~ExitWordForShell() {
    if (!written_) return;
    dos::SetEnvVar("ENV", saved_);
    dos::DeleteFile(file_);
  }
  // A copy would restore ENV and delete the script a second time, possibly while the shell still
  // needs them.
  ExitWordForShell(const ExitWordForShell&) = delete;
  ExitWordForShell& operator=(const ExitWordForShell&) = delete;

 private:
  std::string saved_, file_;
  bool written_ = false;
};

}  // namespace

bool RunUserCommand(std::string_view command) {
  const std::string line = text::Strip(command, text::StripMode::Both);
  // The first word alone, up to a blank or tab, decides whether patterns are kept: for "FINDE
  // *.TXT" the test sees "FINDE". A line without blanks is tested whole. The command itself is
  // passed on unstripped.
  const bool keepPatterns = SearchesOwnPatterns(line.substr(0, line.find_first_of(" \t")));
  return dos::RunUserCommand(command, Session.SwapEnabled, Session.SwapMethod, keepPatterns);
}

bool RunSystemCommand(std::string_view commandLine) {
  return dos::RunProgram(commandLine, Session.SwapEnabled, Session.SwapMethod);
}

void DosShell(std::string_view command) {
  if (command.empty()) {
    ui::ClearInColours(ui::DosScreenColour, 0);
    int fg = 0, bg = ui::ColourScreen ? 2 : 7;
    // The borders are 42 line characters plus two corners, 44 columns like the text row between
    // them. A change of the wording needs the same change of both counts.
    ui::PutTextColours(5, 2, fg, bg, "┌"_dos + std::string(42, '\xC4') + "┐"_dos);
    ui::PutTextColours(5, 3, fg, bg, "│ *** Zur Rückkehr geben Sie EXIT ein. *** │"_dos);
    ui::PutTextColours(5, 4, fg, bg, "└"_dos + std::string(42, '\xC4') + "┘"_dos);
    ui::GotoCell(1, 5);
    ui::UseDosColours();
    ui::WriteLine();
    ui::CursorNormal();
    // The command processor starts on the terminal's own screen: the banner has to be there.
    ui::SuspendScreenShowing();
    // Lives until the return below, so the script and the changed ENV last exactly as long as the
    // shell.
    ExitWordForShell exitWord;
    RunUserCommand(command);
    return;
  }
  RunUserCommand(command);
}

// Gives an empty string when the last step, SearchFile, finds nothing; the callers test for that
// and show the not-found box.
std::string FindTool(std::string_view name) {
  std::string own = text::JoinPath(Session.ProgramDir, name);
  if (dos::FileExists(own)) return own;
  // The package's own programs are host executables without extension ("SPB.EXE" is spb).
  if (const dos::FoundProgram program = dos::FindProgramFile(own, ""); program.Kind != dos::ProgramKind::None)
    return program.DosPath;
  return SearchFile(name);
}

bool ListerPresent() { return !Session.ListerPath.empty() && dos::FileExists(Session.ListerPath); }

void ShowWithLister(std::string_view file) {
  std::string path(file);
  // The name is tried as given, then in the program directory, then by its bare name through
  // SearchFile. A hit makes the later tests pass over it, so the order sets the priority.
  if (!dos::FileExists(path)) path = text::JoinPath(Session.ProgramDir, file);
  if (!dos::FileExists(path)) path = SearchFile(text::NamePart(file));
  if (path.empty()) {
    std::string line = "  Datei " + text::NamePart(file) + " nicht gefunden !  " + '\x01';
    ui::MessageBox(10, line, "", "", ui::PalYellow, 15, ui::PalRed, true, 0);
    return;
  }
  if (dos::FileExists(Session.ListerPath)) {
    ui::CursorNormal();
    RunSystemCommand(Session.ListerPath + " " + path);
  } else {
    FileNotFoundBox(text::NamePart(Session.ListerPath));
  }
}

void RunLister() {
  if (!dos::FileExists(Session.ListerPath)) {
    FileNotFoundBox(text::NamePart(Session.ListerPath));
    return;
  }
  ui::CursorNormal();
  RunSystemCommand(Session.ListerPath);
}

void RunEditor() {
  if (!dos::FileExists(Session.EditorPath)) {
    FileNotFoundBox(text::NamePart(Session.EditorPath));
    return;
  }
  const config::ColourRoles& c = config::Colours;
  ui::OpenWindow(2, 16, 78, 19, c.ListFrameColour.Fg, c.ListFrameColour.Bg, ui::WindowStyle);
  ui::PutTextBetween(3, 77, 17, c.StatusHeadingColour.Fg, c.StatusHeadingColour.Bg,
                     " Geben Sie bitte den Namen der zu editierenden Datei ein : ");
  ui::PutTextColours(5, 18, c.ListBarColour.Fg, c.ListBarColour.Bg, "»» "_dos);
  {
    // The block limits the life of the field colours to the input itself; they are gone before the
    // window is closed.
    FieldColours colours(ui::PalBlue, 7);
    ui::CursorNormal();
    ui::ReadTextUpper(8, 18, 68, Session.EditFileName);
    ui::CursorHidden();
  }
  ui::CloseWindow();
  // The exit key is read first and AbortAll is cleared before the return, so leaving the field
  // does not keep the abort flag set for the caller.
  bool cancelled = Cancelled();
  ui::AbortAll = false;
  if (cancelled) return;
  ui::CursorNormal();
  // The typed name is one file, also when it holds a blank; an empty one starts the editor alone.
  const std::string file = text::Strip(Session.EditFileName, text::StripMode::Both);
  RunSystemCommand(file.empty() ? Session.EditorPath : Session.EditorPath + " " + ArjWord(file));
}

bool PromptToolLine(std::string_view label, std::string& text) {
  return ReadToolField(label, 57, text, FieldCase::AsTyped);
}

void RunDosCommand() {
  const bool typed = PromptToolLine(" DOS-Befehl => ", Session.DosCommand);
  // Done before the test of the answer, so the remembered command loses its leading blanks even
  // after a cancel: "  DIR" is kept as "DIR".
  Session.DosCommand = text::Strip(Session.DosCommand, text::StripMode::Leading);
  if (!typed) return;
  ui::ClearDosScreen();
  ui::CursorNormal();
  RunUserCommand(Session.DosCommand);
  ui::WriteLine();
  ui::AnyKeyPrompt(config::Colours.MainBarColour.Fg, config::Colours.MainBarColour.Bg, 65535);
}

void RunSystemInfo() {
  // SYSBLICK cannot run under Windows 3.0 (or Windows/386) in enhanced mode.
  const dos::WindowsInfo windows = dos::DetectWindows();
  // In enhanced mode 2.x and 3.0 are turned away and 3.10 passes; outside enhanced mode the
  // version does not matter.
  if (windows.EnhancedMode && (windows.Major < 3 || (windows.Major == 3 && windows.Minor == 0))) {
    ui::MessageBox(11, std::string("Windows 3.0 läuft im erweiterten Modus!"_dos) + '\x01',
                   "  Die Funktion kann nicht ausgeführt werden.  ", "", ui::PalYellow, ui::PalYellow, ui::PalRed,
                   true, 0);
    return;
  }
  std::string path = FindTool("SYSBLICK.EXE");
  if (path.empty()) {
    FileNotFoundBox("SYSBLICK.EXE");
    return;
  }
  RunSystemCommand(path);
}

void RunViewerTool(std::string_view archive) {
  std::string path = FindTool("LUPE.EXE");
  if (path.empty()) {
    FileNotFoundBox("LUPE.EXE");
    return;
  }
  RunSystemCommand(path + " " + std::string(archive));
}

void PickForViewing(int mode) {
  Session.ArchiveDir = text::StripSlash(Session.ArchiveDir);
  if (!ConfirmDirectory(Session.ArchiveDir, DirField::ArchiveDir)) return;
  // The list settings are shared by all file windows, so they are changed for this selection and
  // copied back on both ways out, the cancel below and the normal path. A new early return in
  // between needs the same restore.
  ui::FileWindowSettingsRecord remembered = ui::FileWindowSettings;
  ui::FileWindowSettings.DetailView = true;
  ui::FileWindowSettings.ListRows = 21;
  ui::FileWindowSettings.SortMode = 1;
  ui::FileWindowSettings.StatusArea = false;
  std::string name;
  // Preset to "chosen" because a yes to the current archive never calls SelectFile; without it the
  // test at the end would reject that name.
  int code = ui::kFileChosen;
  if (mode == 1) {
    name = ui::SelectFile("*.*", code);
  } else {
    ui::Key key = ui::MessageBox(13, std::string("  Aktuelles Archiv [J/N] ?  ") + '\x02', "", "", ui::PalYellow,
                                 15, ui::PalBlue, false, 0);
    if (CancelKey(key)) {
      ui::FileWindowSettings = remembered;
      return;
    }
    if (IsYes(key))
      name = Session.ArchiveName + "." + Session.ArchiveExt;
    else
      name = ui::SelectFile(text::JoinPath(Session.ArchiveDir, "*." + Session.ArchiveExt), code);
  }
  // Restored before the viewer or lister starts, and also when nothing was chosen.
  ui::FileWindowSettings = remembered;
  if (name.empty() || code != ui::kFileChosen) return;
  if (mode == 1)
    ShowWithLister(name);
  else
    RunViewerTool(name);
}

}  // namespace shell
