// ARJ writes an updated archive as ARJTEMP.$nn first and renames it at the end; when ARJ is
// killed the file stays behind. One object watches one ARJ run.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dos/signal_end.h"

namespace shell {

class ArjTempFiles {
 public:
  // Remembers the ARJTEMP.$nn files that are already in the directories (DOS paths): they are
  // another run's. Also removes the run's own leftovers when a signal ends the shell meanwhile.
  explicit ArjTempFiles(const std::vector<std::string>& dosDirs);
  // Removes the ARJTEMP.$nn files that appeared since and that no process has open (the files of
  // another shell's ARJ that is still running stay).
  void RemoveLeftovers() const;

 private:
  std::vector<std::string> hostDirs_;
  std::set<std::pair<std::string, ino_t>> before_;
  dos::SignalEndAction onSignalEnd_;
};

// Where the ARJ runs of the session write their temporary archive: the work directory (-w), the
// archive's directory and the current directory.
std::vector<std::string> ArjTempDirectories();

}  // namespace shell
