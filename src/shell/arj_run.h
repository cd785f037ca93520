// Running ARJ: RunArj with the debug display, the failure box, the free parameter line and the
// common frame every archive function runs in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Services of the shell core that the ARJ functions call. The shell sets them at start-up; the
// defaults do the plain thing (so tests and tools work without the shell core).
struct ArjShellServices {
  std::function<void(std::string_view)> FileNotFoundBox;
  std::function<void(int fg, int bg, int ms)> PauseAfterRun;
  std::function<void()> ClearForChild;
  std::function<void(int)> ShowDosError;
  std::function<bool()> AllocListBuffer;
};
extern ArjShellServices ArjServices;

// Runs ArjPath + " " + command part + runner tail in SourcePath. Returns ARJ's exit code, or -1
// when nothing ran (directory change failed, cancelled in the debug display, or ARJ could not be
// started; the last is reported with its DOS error).
int RunArj(std::string_view commandPart);

// Runs a whole line through the launcher with the session's swap settings: ARJ's exit code, or
// -1 when nothing ran (reported with its DOS error).
int RunArjLineDirect(std::string_view line);

// RunArjLineDirect inside SourcePath (when set), so that extracted files land there; -1 when the
// directory change failed (reported) or nothing ran.
int RunArjLineInSource(std::string_view line);

// "ARJ hat den Fehlercode ... zurückgegeben." in the error box at row 12. Shown after the pause
// that follows the run, while until then ARJ's own lines on the failure stay readable.
void ArjFailureBox(int exitCode);

// The box naming the names of a file specification that ARJ passed over.
void NamesNotProcessedBox(const std::vector<std::string>& names);
// Names for a line of a box: two blanks apart, cut with "..." where they do not fit.
std::string NamesBoxLine(const std::vector<std::string>& names);

// Menu 3/5: the free parameter line.
void RunArjWithParameters();

// How an archive function uses the common frame.
struct ArchiveFrameOptions {
  bool ListBuffer = false;               // reserve the pick-list buffer first
  bool UseSelectionDir = true;           // change into SelectionDir when one is set
  bool EmptySubdirForSelection = true;   // the selection already names the entries
  bool CheckPassword = true;             // PasswordCheck before the run
  std::string PasswordArchive;           // the archive ARJ will read; empty: the current one
  bool EmptySfxForRun = false;           // the function must not write a self-extracting archive
  int PauseMs = 0;                       // the pause after the run (0 waits for a key)
  bool ReportNamesWithoutMember = false; // name the plain names of FileSpec that no member answers to
};

// The frame: ARJ missing check, list buffer, selection directory, password check, the switches
// for the run, clear screen, then `run` (which returns ARJ's exit code or -1), the failure box
// for a non-zero code and the names ARJ passed over after the pause, and everything put back.
// False when nothing ran.
bool RunArchiveFunction(const ArchiveFrameOptions& options, const std::function<int()>& run);

}  // namespace shell
