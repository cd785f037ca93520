/*
 * Tells the temporary files of one ARJ run from those that were there before it. The constructor
 * records what the given directories hold, and RemoveLeftovers lists the same directories again
 * and unlinks what is new and not in use. A file is known by its path together with its inode
 * number, so a name taken again by a file with another inode counts as new.
 */
#include "shell/arj_temp_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include "config/session.h"
#include "dos/directory.h"
#include "dos/host_process.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "text/strings.h"

namespace shell {
using config::Session;

namespace {

bool IsArjTempName(const std::string& hostName) { return hostName.starts_with("ARJTEMP.$"); }

// ARJTEMP.$nn files of a directory with their inode numbers.
std::set<std::pair<std::string, ino_t>> TempFilesIn(const std::string& hostDir) {
  std::set<std::pair<std::string, ino_t>> found;
  for (const dos::DirectoryEntry& entry : dos::ListDirectory(hostDir)) {
    if (!IsArjTempName(entry.HostName)) continue;
    struct stat st {};
    // lstat does not follow links: a symbolic link of that name is not listed and so never
    // unlinked.
    if (lstat(dos::JoinHostPath(hostDir, entry.HostName).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      found.insert({dos::JoinHostPath(hostDir, entry.HostName), st.st_ino});
  }
  return found;
}

}  // namespace

// The signal action is declared last, so it is built after the two containers its callback reads
// and destroyed before them.
ArjTempFiles::ArjTempFiles(const std::vector<std::string>& dosDirs) : onSignalEnd_([this] { RemoveLeftovers(); }) {
  for (const std::string& dir : dosDirs) {
    const std::string host = dir.empty() ? std::string() : dos::HostPathOf(dir);
    if (host.empty()) continue;
    const std::string normal = dos::NormalHostPath(host);
    bool known = false;
    for (const std::string& seen : hostDirs_) known = known || seen == normal;
    if (known) continue;
    hostDirs_.push_back(normal);
    const auto files = TempFilesIn(normal);
    before_.insert(files.begin(), files.end());
  }
}

void ArjTempFiles::RemoveLeftovers() const {
  for (const std::string& dir : hostDirs_)
    for (const auto& file : TempFilesIn(dir))
      if (before_.count(file) == 0 && !dos::HostFileInUse(file.first)) unlink(file.first.c_str());
}

std::vector<std::string> ArjTempDirectories() {
  return {Session.WorkDir, text::DirPart(Session.ArchiveName), dos::GetCurrentDir()};
}

}  // namespace shell
