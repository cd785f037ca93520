#include "shell/routines.h"

#include "config/colours.h"
#include "config/config_services.h"
#include "config/main_config.h"
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/main_loop.h"
#include "shell/services.h"
#include "shell/virus_scan.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

RoutineTable Routines;
bool NoRoutineFile = false;
bool RunAllMode = false;
bool RoutinesWithoutTerminal = false;

namespace {

constexpr int kPromptRow = 15;
constexpr int kFieldRow = 17;
constexpr int kNameMarkerCol = 33;
constexpr int kNameLength = 8;
constexpr int kFilesMarkerCol = 4;
constexpr int kFilesLength = 70;
constexpr int kPauseMs = 65535;

using RoutineJobs = std::array<RoutineJob, kRoutineSlots>;

// The virus check of a job's files before ARJ runs: 0 when nothing was found or scanning is off.
int ScanRoutineFiles(const std::string& spec) {
  return ScanFiles(spec, !Session.RoutineSubdirSwitch.empty(), true, false, false);
}

// --- The editor ---

std::string NamePrompt(int slot) { return " Archivname für ["_dos + RoutineKeyName(slot) + "] :  "; }
// The prompt of F2 has one blank less at its end than the others.
std::string FilesPrompt(int slot) {
  return "   Dateien für ["_dos + RoutineKeyName(slot) + (slot == 1 ? "] :  " : "] :   ");
}

bool Cancelled(ui::Key key) { return key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight; }

void ShowPrompt(std::string_view prompt, int markerCol) {
  const config::ColourPair bar = config::Colours.ListBarColour, frame = config::Colours.ListFrameColour;
  ui::BlankArea(3, kPromptRow, 78, kPromptRow, bar.Fg, bar.Bg);
  ui::BlankArea(3, kFieldRow, 78, kFieldRow, bar.Fg, bar.Bg);
  ui::PutTextBetween(2, 79, kPromptRow, frame.Fg, frame.Bg, prompt);
  ui::PutTextColours(markerCol, kFieldRow, bar.Fg, bar.Bg, "»» "_dos);
}

// "<" and ">" would change where the name ends when the file is read again.
bool NameRefused(const std::string& name) {
  if (name.find_first_of("<>") == std::string::npos) return false;
  ui::MessageBox(12, std::string("  Der Archivname darf weder < noch > enthalten !  ") + '\x01', "", "", ui::PalYellow,
                 15, ui::PalRed, true, 0);
  return true;
}

// One field after its prompt. A value longer than the field (read from the file) shows its
// beginning and is kept whole unless the user changes the text: a cut name or file
// pattern would name another archive or other files.
void EditJobField(std::string_view prompt, int markerCol, int length, bool isName, std::string& value) {
  for (;;) {
    ShowPrompt(prompt, markerCol);
    const std::string shown = value.substr(0, std::min<std::size_t>(value.size(), static_cast<std::size_t>(length)));
    std::string typed = shown;
    ui::ReadTextUpper(markerCol + 3, kFieldRow, length, typed);
    if (Cancelled(ui::LastExitKey) || typed == shown) return;
    typed = text::Strip(typed, text::StripMode::Both);
    if (isName && NameRefused(typed)) continue;
    value = typed;
    return;
  }
}

// The 32 fields in slot order; F10 (AbortAll) ends them at once, the rest keep their values.
void EditJobFields(RoutineJobs& jobs) {
  const config::ColourPair bar = config::Colours.ListBarColour;
  ui::OpenWindow(2, 11, 79, 19, bar.Fg, bar.Bg, ui::WindowStyle);
  ui::PutTextBetween(2, 79, 13, bar.Fg, bar.Bg, "  Hilfe : [F1]      Abbruch : [F10]  ");
  const ui::FieldSettings keep = ui::InputSettings;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  ui::AbortAll = false;
  for (int slot = 1; slot <= kRoutineSlots && !ui::AbortAll; ++slot) {
    RoutineJob& job = jobs[static_cast<std::size_t>(slot - 1)];
    EditJobField(NamePrompt(slot), kNameMarkerCol, kNameLength, true, job.Name);
    if (!ui::AbortAll) EditJobField(FilesPrompt(slot), kFilesMarkerCol, kFilesLength, false, job.Spec);
  }
  ui::InputSettings = keep;
  ui::AbortAll = false;
  ui::CloseWindow();
}

// --- Running ---

std::string ArchiveFileOf(const RoutineJob& job) {
  if (job.Name.empty()) return "";
  // A name written with its extension (TEXTE.ARJ) names the archive whole.
  std::string name = job.Name;
  const std::string ext = text::ExtPart(name);
  if (ext.size() > 1 && ext.size() < name.size()) return text::JoinPath(Session.ArchiveDir, name);
  if (ext == ".") name.pop_back();
  return text::JoinPath(Session.ArchiveDir, name) + "." + Session.ArchiveExt;
}

// The password of password mode; false when the job must not run.
bool TakePassword(RoutineOutcome& outcome) {
  Session.PasswordSwitch.clear();
  if (!Session.PasswordMode) return true;
  if (RoutinesWithoutTerminal) {
    outcome.What = RoutineOutcome::Kind::PasswordNeeded;
    return false;
  }
  ui::Key key = 0;
  const std::string password = AskPassword(key);
  if (IsCancelKey(key) || PasswordRefused(password)) {
    outcome.What = RoutineOutcome::Kind::PasswordCancelled;
    return false;
  }
  Session.PasswordSwitch = PasswordSwitchFor(password);
  return true;
}

// The scan, then ARJ, on the cleared screen.
void RunJob(const RoutineJob& job, RoutineOutcome& outcome) {
  using Kind = RoutineOutcome::Kind;
  if (job.Name.empty()) {
    outcome.What = Kind::NoName;
  } else if (job.Spec.empty()) {
    outcome.What = Kind::NoFiles;
  } else if (const int scan = ScanRoutineFiles(job.Spec); scan != 0) {
    outcome.What = Kind::VirusFound;
    outcome.Code = scan;
  } else {
    const int code = RunArjLineDirect(RoutineLine(outcome.Archive, job.Spec));
    outcome.What = code < 0 ? Kind::NotStarted : Kind::Ran;
    outcome.Code = code;
  }
}

}  // namespace

void ReadRoutineFile(bool interactive) {
  if (interactive) {
    ui::FileWindowSettings = ui::FileWindowDefaults;
    int code = 0;
    const std::string chosen = ui::SelectFile(dos::ProgramFileChoiceMask(Session.ProgramDir, "*.ROU"), code);
    if (code == ui::kFileChosen && !chosen.empty()) Session.RoutineConfigPath = chosen;
  }
  std::string bytes;
  if (!config::ReadConfigFileBytes(Session.RoutineConfigPath, bytes)) {
    config::ShowStartupNotice("■■■ Routine-Konfiguration nicht gefunden! ■■■"_dos);
    NoRoutineFile = true;
    return;
  }
  NoRoutineFile = false;
  ReadRoutineText(bytes, Routines);
}

void EditRoutines() {
  RoutineJobs jobs;
  for (int slot = 1; slot <= kRoutineSlots; ++slot)
    jobs[static_cast<std::size_t>(slot - 1)] = JobOfSlot(Routines[static_cast<std::size_t>(slot - 1)]);
  EditJobFields(jobs);

  const ui::Key answer = ui::MessageBox(15, "  Einstellungen sichern [J/N] ?  ", "", "", ui::PalBlue, ui::PalBlue, 7,
                                        false, 0);
  if (!IsYes(static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(answer))))) return;
  if (Cancelled(static_cast<ui::Key>(config::AskConfigFileName(".ROU")))) return;

  for (RoutineJob& job : jobs) job.Spec = text::StripSlash(job.Spec);
  if (Session.RoutineConfigPath.empty())
    Session.RoutineConfigPath = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), "TROVAM.ROU");
  Session.RoutineConfigPath = dos::WritableFilePath(Session.RoutineConfigPath, Session.ProgramDir);
  if (const int error = dos::WriteWholeFile(Session.RoutineConfigPath, FormatRoutineFile(jobs)); error != 0) {
    ShowDosError(error);
    return;
  }
  for (int slot = 1; slot <= kRoutineSlots; ++slot)
    Routines[static_cast<std::size_t>(slot - 1)] = SlotTextOf(slot, jobs[static_cast<std::size_t>(slot - 1)]);
  NoRoutineFile = false;  // the file exists now
}

RoutineOutcome RunRoutine(int slot) {
  RoutineOutcome outcome;
  if (Session.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    outcome.What = RoutineOutcome::Kind::ArjMissing;
    return outcome;
  }
  const RoutineJob job = JobOfSlot(Routines[static_cast<std::size_t>(slot - 1)]);
  if (job.Empty()) return outcome;  // an empty slot asks nothing and runs nothing
  outcome.Archive = ArchiveFileOf(job);
  if (!TakePassword(outcome)) return outcome;

  if (!RunAllMode) ui::OpenWindow(1, 1, 80, 25, 7, 0, 0);  // keeps the menu screen
  ClearForChild();
  ui::CursorNormal();
  RunJob(job, outcome);
  if (!RunAllMode || Session.WaitPerRoutine) {
    ui::WriteLine();
    // Between the jobs of a run the pause waits for a key: the user may have to change a disk.
    PauseAfterRun(ui::PalYellow, ui::PalBlue, RunAllMode ? 0 : kPauseMs);
  }
  if (!RunAllMode) ui::CloseWindow();
  ui::CursorHidden();
  return outcome;
}

std::vector<RoutineOutcome> RunAllRoutines(const RoutineListener& afterEach) {
  std::vector<RoutineOutcome> outcomes;
  RunAllMode = true;
  ui::OpenWindow(1, 1, 80, 25, 7, 0, 0);
  for (int slot = 1; slot <= kRoutineSlots; ++slot) {
    outcomes.push_back(RunRoutine(slot));
    if (afterEach) afterEach(slot, outcomes.back());
  }
  ui::CloseWindow();
  RunAllMode = false;
  return outcomes;
}

void BindRoutineFunctions() {
  BindMenuFunction(2, 8, EditRoutines);
  // In a window of its own, as on F4: its page covers the menu bar's row, which no redraw repaints.
  BindMenuFunction(6, 10, RoutineMenuWindow);
  BindMenuFunction(6, 11, [] { RunAllRoutines(); });
  config::ReadRoutineFileHook = [] { ReadRoutineFile(true); };
}

}  // namespace shell
