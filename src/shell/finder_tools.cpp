#include "shell/finder_tools.h"

#include <fstream>

#include "archive/packed_program.h"
#include "config/colours.h"
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "shell/archive_boxes.h"
#include "shell/dos_shell.h"
#include "shell/locate.h"
#include "shell/main_loop.h"
#include "shell/pick.h"
#include "shell/scoped.h"
#include "shell/services.h"
#include "shell/tool_prompt.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

constexpr int kListItemWidth = 70;

// What to write in front of the patterns: the program in the program directory with its path,
// else its bare name when the command processor finds it along PATH. Empty (after the
// not-found box) when it is nowhere.
std::string FinderPrefix(const std::string& program) {
  const std::string file = program + ".EXE";
  if (dos::FileExists(text::JoinPath(Session.ProgramDir, file))) return text::JoinPath(Session.ProgramDir, program) + " ";
  if (!SearchFile(file).empty()) return program + " ";
  FileNotFoundBox(file);
  return {};
}

std::string OutputFile() { return text::JoinPath(Session.TempDir, "TROVAM.TMP"); }

// Runs a finder with its output going into `output`, behind the wait window.
void RunFinder(const std::string& prefix, const std::string& patterns, const std::string& output,
               std::string_view waitTitle) {
  WaitWindow(waitTitle);
  RunSystemCommand(prefix + patterns + ">" + output);
  ui::CloseWindow();
}

// The lister, the LIST command of 4DOS, or MORE.
void ShowFinderOutput(const std::string& output) {
  if (!Session.ListerPath.empty() && dos::FileExists(Session.ListerPath)) {
    RunSystemCommand(Session.ListerPath + " " + output);
  } else if (dos::Uses4Dos()) {
    RunSystemCommand("LIST " + output);
  } else {
    ClearForChild();
    RunSystemCommand("MORE< " + output);
    ui::WriteLine();
    PauseAfterRun(config::Colours.MainBarColour.Fg, config::Colours.MainBarColour.Bg, 65535);
  }
}

}  // namespace

std::string ArchiveFinderPath(const std::string& line) { return line.substr(0, line.find(' ')); }

std::vector<std::string> ReadFinderLines(const std::string& dosPath) {
  std::vector<std::string> lines;
  std::ifstream in(dos::HostPathOf(dosPath), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(text::Utf8ToCp437(line));
  }
  return lines;
}

void RunFileFinder() {
  const std::string prefix = FinderPrefix("FINDE");
  if (prefix.empty()) return;
  const std::string output = OutputFile();
  if (!ReadToolField(" Zu findende Dateien : ", 49, Session.FinderSpec, FieldCase::Upper)) return;
  TempFile list(output);
  RunFinder(prefix, Session.FinderSpec, output, "■■■ Die Suche kann einige Zeit dauern ! ■■■"_dos);
  ui::CursorNormal();
  ShowFinderOutput(output);
}

void RunArchiveFinder() {
  const std::string prefix = FinderPrefix("FINDARC");
  if (prefix.empty()) return;
  if (!ReadToolField(" Archive zu suchen : ", 51, Session.ArcFinderMasks, FieldCase::Upper)) return;
  const std::string output = OutputFile();
  TempFile list(output);
  RunFinder(prefix, Session.ArcFinderMasks, output, "■■■ Die Suche kann einige Minuten dauern ! ■■■"_dos);

  // Whole lines are kept: a path longer than the 70 characters shown still reaches LUPE whole.
  const std::vector<std::string> lines = ReadFinderLines(output);
  if (lines.empty() || lines.front().empty()) {
    NothingFoundBox();
    return;
  }
  const PickResult picked = PickLines(lines, " Archiv(e) einsehen ", " Hilfe mit [F1] ", {72, kListItemWidth, 2});
  ui::PickSettings.PickTopTitle.clear();
  ui::PickSettings.PickBottomTitle.clear();
  if (!picked.Confirmed()) return;
  for (const std::size_t i : picked.Marked) {
    const std::string path = ArchiveFinderPath(lines[i]);
    if (path.empty() || archive::IsPackedProgram(dos::HostPathOf(path))) continue;
    RunViewerTool(path);
  }
}

void BindFinderTools() {
  BindMenuFunction(7, 3, RunFileFinder);
  BindMenuFunction(7, 4, RunArchiveFinder);
}

}  // namespace shell
