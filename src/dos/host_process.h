// Starting one host process and waiting for it: the thin platform layer under the launcher.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Where one standard stream of the child goes (host path, UTF-8).
struct StreamTarget {
  std::string Path;
  bool Append = false;
};

// Sees what a child wrote on its terminal (the latest part of it, since the last answer) and may
// answer in the user's place: the text returned is typed to the child.
using OutputAnswerer = std::function<std::optional<std::string>(std::string_view output)>;

struct ChildSpec {
  std::string Program;                    // host path of the executable
  std::vector<std::string> Arguments;     // argv, argv[0] included
  std::vector<std::string> Environment;   // "NAME=value" entries
  std::string WorkingDirectory;           // host directory to start in; empty: the caller's
  std::optional<StreamTarget> Input;
  std::optional<StreamTarget> Output;
  std::optional<StreamTarget> Error;
  // Runs in the child instead of exec'ing Program (the batch interpreter with redirected streams);
  // its result is the child's exit code.
  std::function<int()> InProcess;
  // The child gets a process group of its own and, when this program holds the terminal, the
  // terminal's foreground with it; a SIGTERM or SIGHUP meant for this program while the child
  // runs goes to that group first (SIGKILL when it is still there after kKillDelaySeconds), the
  // foreground comes back, and then the signal ends this program (EndBySignal). Runs nested in
  // such a child (the batch interpreter's program lines) stay in its group.
  bool TakesTerminal = false;
  // Set: the child runs on a pseudo-terminal of its own. Its output is copied to ours as it
  // comes, the user's keys go to it, and the answerer sees the output.
  OutputAnswerer Answerer;
};

inline constexpr unsigned kKillDelaySeconds = 3;

struct ChildResult {
  bool Started = false;  // false: the program could not be started (HostErrno says why)
  int ExitCode = 0;      // exit status; 255 for a child ended by a signal
  int HostErrno = 0;
};

// Forks, sets up the streams, execs (a script without "#!" runs through /bin/sh) and waits.
// Ctrl-C and Ctrl-\ reach the child only: the caller ignores them while it waits.
ChildResult RunChild(const ChildSpec& spec);

// Replaces this process with the program (its working directory and environment as given; no
// redirection, no InProcess). Returns only when that fails, with the host errno.
int ReplaceProcess(const ChildSpec& spec);

// Some process (this one, or another) has the host file open. The clean-up after a killed child
// uses it to keep the temporary files of other programs' running children.
bool HostFileInUse(const std::string& hostPath);

}  // namespace dos
