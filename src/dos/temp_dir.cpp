/*
 * Finds the temporary directory named by the environment and, where others may write to it, moves
 * on to a subdirectory private to the user. When no private one can be had, the given directory is
 * returned unchanged.
 */
#include "dos/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "dos/environment.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "text/strings.h"

namespace dos {

std::string TempDirFromEnvironment() {
  for (const char* name : {"TMPARC", "TEMP", "TMP", "TEMP4DOS"}) {
    std::string value = GetEnvVar(name);
    // "C:\TEMP\" loses its last character, while "C:\" keeps it because a colon stands before it.
    if (text::EndsInSlash(value) && !(value.size() >= 2 && value[value.size() - 2] == ':')) value.pop_back();
    if (!value.empty() && DirExists(value)) return text::UpCaseStr(value);
  }
  return {};
}

std::string PrivateTempDir(const std::string& dosDir) {
  std::string host = HostPathOf(dosDir);
  struct stat info {};
  if (host.empty() || stat(host.c_str(), &info) != 0 || (info.st_mode & (S_IWOTH | S_IWGRP)) == 0) return dosDir;
  const std::string stem = host + (host.back() == '/' ? "" : "/") + "trovam-" + std::to_string(getuid());
  std::string privateHost = stem;
  // The result is ignored because the directory often exists already; the lstat below decides
  // whether it is usable.
  mkdir(privateHost.c_str(), 0700);
  struct stat own {};
  // Someone else's directory or a link planted under that name is never used: then a fresh one.
  if (lstat(privateHost.c_str(), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != getuid()) {
    std::string pattern = stem + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return dosDir;
    privateHost = pattern;
  }
  // A directory kept from an earlier run may have a wider mode.
  chmod(privateHost.c_str(), 0700);
  std::string dos = DosPathOf(privateHost);
  return dos.empty() ? dosDir : dos;
}

}  // namespace dos
