/*
 * Finds an ARJ executable, runs its list command on one archive and hands back the output as a
 * string. RunArjListing drives the rest: FindArj picks the program, ListingDirectory the place for
 * a temporary directory, and the child writes its listing into a file there, which is read and
 * then deleted together with its directory.
 */
#include "viewer/arj_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "dos/host_process.h"
#include "dos/paths.h"
#include "dos/program.h"

extern char** environ;

namespace viewer {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // The check for a regular file matters because access with X_OK also succeeds on a directory
  // that may be searched.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string ArjIn(const std::string& dir) {
  for (const char* name : {"arj", "ARJ", "ARJ.EXE", "arj.exe"}) {
    const std::string path = dir + "/" + name;
    if (IsExecutableFile(path)) return path;
  }
  return {};
}

// A DOS path or a host path as a host directory.
std::string HostDirectory(const std::string& value) {
  if (value.empty()) return {};
  if (value.front() == '/') return value;
  return dos::HostPathOf(value);
}

}  // namespace

std::string FindArj(const std::string& programDir) {
  if (std::string found = ArjIn(programDir); !found.empty()) return found;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  // An empty PATH element means the current directory: "/usr/bin::/opt" searches /usr/bin, "." and
  // /opt. An unset PATH gives no rounds at all.
  while (std::getline(dirs, dir, ':'))
    if (std::string found = ArjIn(dir.empty() ? "." : dir); !found.empty()) return found;
  return {};
}

std::string ListingDirectory(const std::string& programDir) {
  for (const char* name : {"TMPARC", "TEMP", "TMP", "TEMP4DOS"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    std::string dir = value;
    while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
    const std::string host = HostDirectory(dir);
    // A variable that is set but empty, or names no existing directory, does not end the search;
    // the next one is tried.
    if (IsDirectory(host)) return host;
  }
  return programDir;
}

bool RunArjListing(const std::string& hostArchive, std::string& listing) {
  const std::string programDir = dos::HostPathOf(dos::ProgramDirectory());
  const std::string arj = FindArj(programDir);
  if (arj.empty()) return false;

  // A private directory: the listing file's fixed name must not be reachable by other users.
  std::string dirTemplate = ListingDirectory(programDir) + "/lupe.XXXXXX";
  // mkdtemp replaces the X's in place, so from here on dirTemplate holds the real path. The
  // directory is open to its owner only.
  if (mkdtemp(dirTemplate.data()) == nullptr) return false;
  const std::string listingFile = dirTemplate + "/ZKCFI.$$$";

  dos::ChildSpec child;
  child.Program = arj;
  child.Arguments = {"arj", "l", "-i", "-jyyr", "-ja1", "-hs", hostArchive};
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) child.Environment.emplace_back(*e);
  // With no input to read, ARJ meets the end of file instead of waiting for an answer.
  child.Input = dos::StreamTarget{"/dev/null"};
  child.Output = dos::StreamTarget{listingFile};
  child.Error = dos::StreamTarget{"/dev/null"};
  const dos::ChildResult result = dos::RunChild(child);

  std::ifstream in(listingFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  // The file goes first, since rmdir removes only an empty directory.
  std::remove(listingFile.c_str());
  rmdir(dirTemplate.c_str());
  listing = text.str();
  // Tells only that the child was started; its exit code plays no part, and the listing may be
  // empty.
  return result.Started;
}

}  // namespace viewer
