/*
 * Answers where the shell stands and where a program file lies, using the DOS layer's current
 * directory and its copy of the environment; PATH is read again at each call, so changes to it
 * take effect at once.
 */
#include "shell/locate.h"

#include "dos/environment.h"
#include "dos/paths.h"
#include "dos/program_lookup.h"

namespace shell {

std::string CurrentDirectoryText() { return dos::GetCurrentDir(); }

std::string SearchFile(std::string_view name) {
  dos::FoundProgram found = dos::FindProgramFile(name, dos::GetEnvVar("PATH"));
  return found.Kind == dos::ProgramKind::None ? std::string() : found.DosPath;
}

std::vector<std::string> PathDirectories() {
  std::vector<std::string> dirs;
  std::string path = dos::GetEnvVar("PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(';', start);
    std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty parts are dropped: "C:\DOS;;C:\ARJ" gives two directories, and an unset PATH none.
    if (!dir.empty()) dirs.push_back(dir);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return dirs;
}

}  // namespace shell
