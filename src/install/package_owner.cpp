/*
 * Resolves the directory to its real path, accepts it by its place under /usr, and otherwise looks
 * in dpkg's file lists for a line equal to it.
 */
#include "install/package_owner.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dos/hostpath.h"

namespace install {

namespace {

// dpkg keeps one file per package listing every path it installed.
bool ListedByDpkg(const std::string& dir, const std::string& infoDir) {
  std::error_code error;
  // Where dpkg is not installed the directory cannot be opened; with the error code the loop is
  // then empty instead of throwing, and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator(infoDir, error)) {
    if (entry.path().extension() != ".list") continue;
    std::ifstream list(entry.path());
    for (std::string line; std::getline(list, line);)
      if (line == dir) return true;
  }
  return false;
}

}  // namespace

bool PackageManagerOwns(const std::string& hostDir, const std::string& dpkgInfoDir) {
  char buffer[PATH_MAX];
  const std::string dir = realpath(hostDir.c_str(), buffer) != nullptr ? buffer : dos::NormalHostPath(hostDir);
  if (dos::HostPathIsUnder(dir, "/usr") && !dos::HostPathIsUnder(dir, "/usr/local")) return true;
  return ListedByDpkg(dir, dpkgInfoDir);
}

}  // namespace install
