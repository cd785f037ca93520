/*
 * Brings the shell up, runs it in one of three ways and takes it down again. ShellStart parses the
 * switches, opens the screen, connects the modules, fills Session and loads the files; then it
 * enters the routine menu, the unattended run or the main loop. The steps build on each other:
 * SessionDefaults replaces the whole Session, so configuration, ARJ search and help pages have to
 * follow it. Each way out after the screen is up goes through ExitProcedure, which does its work
 * once, and then closes the screen. Errors that prevent a start end the program early through
 * EndWith with their own exit code.
 */
#include "shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "archive/directory_reader.h"
#include "config/colours.h"
#include "config/config_services.h"
#include "config/main_config.h"
#include "config/menu_def.h"
#include "dos/environment.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/pc_services.h"
#include "dos/program.h"
#include "dos/system.h"
#include "dos/temp_dir.h"
#include "shell/archive_functions.h"
#include "shell/disk_tools.h"
#include "shell/finder_tools.h"
#include "shell/floppy_tools.h"
#include "shell/maintenance.h"
#include "shell/virus_scan.h"
#include "shell/package_programs.h"
#include "shell/arj_bridge.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_run.h"
#include "shell/arj_switches.h"
#include "shell/backup.h"
#include "shell/boxes.h"
#include "shell/listing.h"
#include "shell/status_screen.h"
#include "shell/text_search.h"
#include "shell/tool_menu.h"
#include "shell/clock.h"
#include "shell/global_keys.h"
#include "shell/locate.h"
#include "shell/main_loop.h"
#include "shell/prompts.h"
#include "shell/routines.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "config/session.h"
#include "shell/switches.h"
#include "shell/tools_file.h"
#include "shell/unattended.h"
#include "ui/backend.h"
#include "ui/terminal_backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

// Empty until ShellStart has read the current directory; ExitProcedure then has nowhere to return
// to and skips that step.
std::string StartDir;
// ExitProcedure can be reached twice in one run, by a direct call and again from the atexit
// handler; this flag lets only the first one work.
bool exitProcedureDone = false;

// Ends the program at once with a code, giving the terminal back first.
[[noreturn]] void EndWith(int code) {
  // The same order as at the normal end of ShellStart. std::exit then runs the atexit handler,
  // whose own call of ExitProcedure returns at once.
  ExitProcedure();
  ShellExit();
  std::exit(code);
}

}  // namespace

// Start values in their order; later steps overwrite earlier ones.
void SessionDefaults(const std::string& switchLine) {
  // Everything set in Session before this point is lost. ProgramDir comes next because the
  // environment copy and the fallback for the temporary directory are built from it.
  Session = SessionSettings{};
  Session.ProgramDir = dos::ProgramDirectory();
  FrameStyles styles = ParseFrameStyle(switchLine);
  Session.FrameStyle = styles.FrameStyle;
  Session.WindowStyle = styles.WindowStyle;
  Session.DebugMode = HasSwitch(switchLine, "/DEBUG");
  Session.SwapEnabled = !HasSwitch(switchLine, "/NOSWAP");
  Session.SwapMethod = SwapMethodFromSwitches(switchLine);
  Session.CompressionStatus = HasSwitch(switchLine, "/K");

  dos::MakeEnvironmentCopy(Session.ProgramDir);

  Session.SfxSwitch = SfxFromSwitches(switchLine);
  // A self-extracting archive is an EXE file, so the extension follows the switch; without it the
  // default of SessionSettings stays.
  if (!Session.SfxSwitch.empty()) Session.ArchiveExt = "EXE";
  Session.PasswordMode = HasSwitch(switchLine, "/P");
  Session.CrcSwitch = HasSwitch(switchLine, "/C") ? " -jt" : "";
  Session.RoutineSfxSwitch = RoutineSfxFromSwitches(switchLine);
  Routines = RoutineTable{};
  NoRoutineFile = false;

  Session.TempDir = dos::TempDirFromEnvironment();
  // With no directory in the environment, the program's data directory serves, and both variables
  // are set to it. TempDir then becomes the private directory made from it, so TMPARC is compared
  // and set once more below, while TEMP keeps the directory without the private part.
  if (Session.TempDir.empty()) {
    Session.TempDir = dos::ProgramDataDirectory(Session.ProgramDir);
    dos::SetEnvVar("TMPARC", Session.TempDir);
    dos::SetEnvVar("TEMP", Session.TempDir);
  }
  Session.TempDir = dos::PrivateTempDir(Session.TempDir);
  // The programs the shell starts look at TMPARC first: so finde's GROESSE.DAT lands where
  // the forecast reads it.
  if (dos::GetEnvVar("TMPARC") != Session.TempDir) dos::SetEnvVar("TMPARC", Session.TempDir);
  Session.WorkDir = Session.TempDir;
}

namespace {

// The ARJ functions, configuration and status screen reach the shell's services through hooks.
void ConnectModules() {
  // Only function pointers and lambdas are stored here, nothing is called through them yet; that
  // is why this can run before SessionDefaults has filled Session.
  ArjServices.FileNotFoundBox = FileNotFoundBox;
  ArjServices.PauseAfterRun = PauseAfterRun;
  ArjServices.ClearForChild = ClearForChild;
  ArjServices.ShowDosError = ShowDosError;
  ArjServices.AllocListBuffer = AllocListBuffer;
  config::ApplyArjSwHook = ApplyArjSw;
  // Session is read at the time of the call, so the totals belong to the archive then selected.
  // They are stored even when the figures are not valid; the return value tells the two cases
  // apart.
  ReadArchiveTotals = [](ArchiveTotals& totals) {
    CompressionFigures figures = KeptArchiveCompression(Session.ArchiveName + "." + Session.ArchiveExt);
    totals.Uncompressed = static_cast<std::uint64_t>(figures.TotalUncompressed);
    totals.Compressed = static_cast<std::uint64_t>(figures.TotalCompressed);
    return figures.Valid;
  };
  InstallArjBridge();
  // Self-extracting archives (NAME.EXE, as 3/1 makes them with -je) are read like any other.
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  BindMenuFunction(2, 6, EditArjSw);
  BindMenuFunction(3, 5, RunArjWithParameters);
  BindArchiveFunctions();
  BindRoutineFunctions();
  BindFloppyTools();
  BindMaintenanceFunctions();
  BindVirusScanFunctions();
  BindToolFunctions();
  BindTextSearch();
  BindFinderTools();
  BindDiskTools();
  InstallPackageProgramWords();
  backup::BindBackupFunctions();
}

// Loads the configuration, routines, tools and menu in that order, with the hooks set before the
// first file is read so that the readers find them. A missing tool file or menu definition ends
// the program here, so the caller can count on both after the return.
void LoadConfiguration(const std::string& switchLine) {
  config::ConfirmDirectoryHook = [](std::string& path, bool archiveDir) {
    return ConfirmDirectory(path, archiveDir ? DirField::ArchiveDir : DirField::Other);
  };
  config::SettingsHelpHook = [] {
    ui::Key key = ui::KeyF1;
    FieldHelp(key);
  };
  config::FindConfigFiles();
  config::ReadMainConfig(false);
  ReadRoutineFile(false);
  ShellFieldSettings();
  ui::ResetMenuSettings();
  if (!LoadTools()) {
    ui::MessageBox(11, std::string("  Toolmenüdefinitionsdatei TOOLMEN.TOO nicht gefunden !  "_dos) + '\x01',
                   "Kann nicht weitermachen !", "", ui::PalYellow, ui::PalYellow, ui::PalRed, true, 0);
    EndWith(kExitToolFileMissing);
  }
  // The switch can only turn saving on; without /S the value already in Session stays.
  if (HasSwitch(switchLine, "/S")) Session.AutoSave = true;

  // Collects the directories for the menu definition: the current one, the program's own and those
  // of PATH, each turned into a host path first.
  config::DefinitionSearch where;
  where.CurrentDir = dos::HostPathOf(dos::GetCurrentDir());
  where.ProgramDir = dos::HostPathOf(Session.ProgramDir);
  for (const std::string& dir : PathDirectories()) where.PathDirs.push_back(dos::HostPathOf(dir));
  // Does nothing on purpose: the false result of ReadMenuDefinition below ends the program with
  // its own code.
  config::MenuFileMissingHandler = [](int) {};
  // The screen is given back before the message is written, because the text goes to standard
  // output and would vanish with the full screen. It is converted from CP437 since the host
  // terminal expects UTF-8.
  ui::MenuErrorHandler = [](int, std::string_view message) {
    ExitProcedure();
    ShellExit();
    std::string text = "\n" + text::Cp437ToUtf8(message) + "\n";
    std::fputs(text.c_str(), stdout);
    std::exit(kExitMenuError);
  };
  if (!config::ReadMenuDefinition(where)) EndWith(kExitMenuFileMissing);
  // Needs both the tools from LoadTools and the menu table just read, so it has to stay the last
  // step.
  config::WriteToolTitles(config::MenuTable, config::MenuDefinitionLines, ToolTitles());
}

// Looks beside the program first and then through SearchFile. The help pages are required: when
// neither place has them, the function does not return. After the box an interactive start ends
// with code 0, an unattended one notes the problem in its report and ends with a code of its own.
void FindHelpPages() {
  std::string own = text::JoinPath(Session.ProgramDir, "TROVAM.GEN");
  Session.HelpPagesPath = dos::FileExists(own) ? own : SearchFile("TROVAM.GEN");
  if (Session.HelpPagesPath.empty()) {
    ui::MessageBox(11, std::string("  Datei TROVAM.GEN nicht gefunden !  ") + '\x01', "", "", ui::PalYellow,
                   ui::PalYellow, ui::PalRed, true, 0);
    // An unattended run that did nothing must not end as if it had done its jobs.
    if (!UnattendedReportActive()) EndWith(kExitNormal);
    ReportProblem("Datei TROVAM.GEN nicht gefunden !");
    EndWith(kExitHelpPagesMissing);
  }
}

// Copies the colour values into the menu and dialog settings. As these are copies, a later change
// of config::Colours shows only after another call, which ColoursChangedHook provides.
void InstallMenuColours() {
  const config::ColourRoles& c = config::Colours;
  ArjDialogColours = {c.ListBarColour.Fg, c.ListBarColour.Bg};
  ui::MenuSettings.Entry = {c.MainMenuColour.Fg, c.MainMenuColour.Bg};
  ui::MenuSettings.Frame = {c.MainMenuFrameColour.Fg, c.MainMenuFrameColour.Bg};
  ui::MenuSettings.HotKey = {c.FirstLetterColour.Fg, c.FirstLetterColour.Bg};
  ui::MenuSettings.BarHighlight = {c.MainBarColour.Fg, c.MainBarColour.Bg};
  ui::MenuSettings.SubHighlight = {c.SubBarColour.Fg, c.SubBarColour.Bg};
  ui::MenuSettings.FrameStyle = Session.FrameStyle;
}

}  // namespace

void CheckArchiveDirectory() {
  // Without an ARCHIVE line the archives lie in the current directory: nothing to check.
  if (Session.ArchiveDir.empty()) return;
  // EnterDir serves as the test for existence and changes the current directory when it succeeds,
  // so the old one is kept and entered again afterwards.
  std::string here = dos::GetCurrentDir();
  if (dos::EnterDir(Session.ArchiveDir) != 0) ShowDosError(dos::MakePath(Session.ArchiveDir));
  dos::EnterDir(here);
}

void ShellFieldSettings() {
  // The reset must come first, or it would undo the settings made below.
  ui::ResetInputSettings();
  // F10 ends a whole dialog (AbortAll), Esc and Alt-X end a field at once.
  ui::InputSettings.ExitKeys = ui::KeySetOf({ui::KeyEnter, ui::KeyEsc, ui::KeyMouseLeft, ui::KeyMouseRight,
                                             ui::KeyAltX, ui::KeyF10});
  ui::InputSettings.CursorAtStart = true;
  ui::InputSettings.FieldF1Hook = FieldHelp;
}

// The screen is closed before the report is flushed, so that anything the report writes to the
// terminal appears on the user's own screen.
void ShellExit() {
  ui::DoneScreen();
  FlushUnattendedReport();
}

void ExitProcedure() {
  if (exitProcedureDone) return;
  // Set before the work starts, so that an exit from within one of the steps below does not begin
  // them again.
  exitProcedureDone = true;
  RemoveOwnSelectionFile();
  // The settings are saved while the shell is still in its working directory; the return to the
  // start directory comes last.
  if (Session.AutoSave) config::WriteMainConfig();
  if (!StartDir.empty()) dos::EnterDir(StartDir);
}

bool StartFullScreen() {
  // The terminal is checked before InitScreen touches it. Both failures are written to standard
  // error, as there is no screen for a box yet.
  const std::string problem = ui::FullScreenTerminalProblem();
  if (!problem.empty()) {
    std::fputs(("Trovamat: " + problem + "\n").c_str(), stderr);
    return false;
  }
  if (!ui::InitScreen(ui::BackendKind::Terminal)) {
    std::fputs("Trovamat: Das Terminal lässt sich nicht als Vollbild benutzen.\n", stderr);
    return false;
  }
  return true;
}

int ShellStart(int argc, char** argv) {
  dos::InitProgram(argc, argv);
  dos::RequireProgramDrive();
  std::string switchLine = BuildSwitchLine(dos::CommandTail());
  // Answered before the screen, the hooks and the session exist, so the help also works on a
  // terminal that cannot carry the full screen.
  if (HasSwitch(switchLine, "/?") || HasSwitch(switchLine, "/H")) {
    HelpScreen();
    return kExitNormal;
  }
  const bool routineMenu = HasSwitch(switchLine, "/R");
  // /R wins when both are given. As switches are found as substrings, /AS, /AX and /ASX contain /A
  // and start the unattended run too.
  const bool runAll = !routineMenu && HasSwitch(switchLine, "/A");
  // The unattended run is made for scripts and cron: without a terminal it never starts the screen.
  bool screen = !runAll || ui::TerminalAvailable();
  if (screen && !StartFullScreen()) {
    // An interactive run cannot go on without a screen, while an unattended one continues without
    // it.
    if (!runAll) return kExitNoTerminal;
    screen = false;
  }
  // Started before the configuration is loaded, so that problems found during loading, such as
  // missing help pages, can enter the report.
  if (runAll) BeginUnattendedReport(screen);
  ui::DosScreenColour = ui::ColourScreen ? 13 : 7;  // light magenta on colour screens
  // Covers a std::exit called anywhere later in the program, so the terminal and the start
  // directory are restored then as well.
  std::atexit([] { ExitProcedure(); ui::DoneScreen(); });
  // A child gets the terminal in normal mode; the screen comes back when the shell draws again.
  dos::BeforeChildHook = [] { ui::SuspendScreenShowing(); };
  dos::AfterChildHook = [] { ui::ChildProgramEnded(); };
  ui::CursorHidden();
  // Has to be read before any step enters another directory, since ExitProcedure returns to it.
  StartDir = dos::GetCurrentDir();

  ConnectModules();
  SessionDefaults(switchLine);
  ui::WindowStyle = Session.WindowStyle;
  config::InitColours(ui::ColourScreen);
  LoadConfiguration(switchLine);
  LocateArj();
  FindHelpPages();

  Session.DosCommand.clear();
  Session.FinderSpec.clear();
  Session.EditFileName.clear();
  Session.CopyTargetDir.clear();
  Session.SelectionDir.clear();
  Session.ArcFinderMasks = "*.ARJ *.LZH *.ZIP";
  Session.SelFilePath = text::JoinPath(Session.TempDir, "TROVAM.SEL");
  // A file left at this path would be taken along into the new run, so it is removed at the start.
  dos::DeleteFile(Session.SelFilePath);
  CheckArchiveDirectory();

  Session.MainIndex = 2;
  Session.SubIndex = 1;
  // The hook is set for later colour changes; the call after the reading installs the colours
  // whether or not the reading triggered the hook.
  config::ColoursChangedHook = InstallMenuColours;
  config::ReadColourFile(false);
  InstallMenuColours();

  ClockEnabled = !HasSwitch(switchLine, "/NOCLOCK");
  ui::SetIdleHook(ClockDisplay);
  ui::SetKeyHook(GlobalKeyHook);
  if (dos::HasEgaOrVga() && dos::CharHeight() == 16)
    dos::LoadScreenFont(text::JoinPath(Session.ProgramDir, "SCRNFONT.VGA"));

  Session.WaitPerRoutine = HasSwitch(switchLine, "/WARTEN");
  // /BM contains /B, so it turns on the screen saver as well as the setting for the mouse; /B
  // alone sets only the first.
  Session.ScreenSaver = HasSwitch(switchLine, "/B");
  Session.SaverIgnoresMouse = HasSwitch(switchLine, "/BM");
  Session.VirusTest = HasSwitch(switchLine, "/T");

  int exitCode = kExitNormal;
  if (routineMenu) {
    RoutineMenu();
  } else if (runAll) {
    // /ASX contains /AS and so gives " -r" too, while /AX does not.
    Session.RoutineSubdirSwitch = HasSwitch(switchLine, "/AS") ? " -r" : "";
    exitCode = RunRoutinesUnattended();
  } else {
    // The body is empty because MainLoop does the work of a round itself and returns false when
    // the shell is to end.
    while (MainLoop()) {
    }
  }
  ExitProcedure();
  ShellExit();
  return exitCode;
}

}  // namespace shell
