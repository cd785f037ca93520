#include "shell/locate.h"

#include <sys/stat.h>
#include <cstdlib>
#include <unistd.h>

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
    if (!dir.empty()) dirs.push_back(dir);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return dirs;
}

std::string PrivateTempDir(const std::string& dosDir) {
  std::string host = dos::HostPathOf(dosDir);
  struct stat info {};
  if (host.empty() || stat(host.c_str(), &info) != 0 || (info.st_mode & (S_IWOTH | S_IWGRP)) == 0) return dosDir;
  const std::string stem = host + (host.back() == '/' ? "" : "/") + "trovam-" + std::to_string(getuid());
  std::string privateHost = stem;
  mkdir(privateHost.c_str(), 0700);
  struct stat own {};
  // Someone else's directory or a link planted under that name is never used: then a fresh one.
  if (lstat(privateHost.c_str(), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != getuid()) {
    std::string pattern = stem + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return dosDir;
    privateHost = pattern;
  }
  chmod(privateHost.c_str(), 0700);
  std::string dos = dos::DosPathOf(privateHost);
  return dos.empty() ? dosDir : dos;
}

}  // namespace shell
