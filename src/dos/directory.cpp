#include "dos/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>

#include "dos/errors.h"
#include "dos/hostpath.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

// Listings are cached per directory while its modification time stays the same. File systems
// stamp times with a coarse clock, so a directory changed in the last seconds is always re-read.
constexpr time_t kSettledSeconds = 2;
struct CachedListing {
  struct timespec Modified{};
  std::vector<DirectoryEntry> Entries;
};

std::map<std::string, CachedListing>& Cache() {
  static std::map<std::string, CachedListing> cache;
  return cache;
}

// False (errno set) when the directory cannot be read.
bool ReadListing(const std::string& hostDir, std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  const std::vector<std::string> dosNames = ShortNamesOf(names);
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], dosNames[i]});
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::vector<DirectoryEntry> ListDirectory(const std::string& hostDir, int* dosError) {
  if (dosError) *dosError = 0;
  struct stat st{};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (dosError) *dosError = 3;
    return {};
  }
  auto& cache = Cache();
  auto found = cache.find(hostDir);
  if (found != cache.end() && found->second.Modified.tv_sec == st.st_mtim.tv_sec &&
      found->second.Modified.tv_nsec == st.st_mtim.tv_nsec)
    return found->second.Entries;
  CachedListing listing{st.st_mtim, {}};
  if (!ReadListing(hostDir, listing.Entries)) {
    // A directory that can be entered but not read is no empty directory.
    if (dosError) *dosError = DosErrorFromErrno(errno);
    return {};
  }
  if (time(nullptr) - st.st_mtim.tv_sec >= kSettledSeconds) {
    if (cache.size() > 64) cache.clear();
    cache[hostDir] = listing;
  } else if (found != cache.end()) {
    cache.erase(found);
  }
  return listing.Entries;
}

std::string DosNameIn(const std::string& hostDir, std::string_view hostName) {
  for (const DirectoryEntry& entry : ListDirectory(hostDir))
    if (entry.HostName == hostName) return entry.DosName;
  const std::string shortForm = ShortFormOf(hostName);
  return shortForm.empty() ? text::Utf8ToCp437(hostName) : shortForm;
}

std::string HostNameIn(const std::string& hostDir, std::string_view dosName) {
  const std::string given = text::Cp437ToUtf8(dosName);
  if (HasWildcards(dosName)) return given;
  struct stat st{};
  if (lstat(JoinHostPath(hostDir, given).c_str(), &st) == 0) return given;

  const std::vector<DirectoryEntry> entries = ListDirectory(hostDir);
  for (const DirectoryEntry& entry : entries)
    if (text::SameText(entry.DosName, dosName)) return entry.HostName;
  for (const DirectoryEntry& entry : entries)
    if (text::SameText(text::Utf8ToCp437(entry.HostName), dosName)) return entry.HostName;

  // Programs keep their DOS names: ARJ.EXE is the host's executable "arj".
  const std::string ext = text::UpCaseStr(text::ExtPart(dosName));
  if (ext == ".EXE" || ext == ".COM") {
    const std::string base = text::BaseName(dosName);
    for (const DirectoryEntry& entry : entries)
      if (text::SameText(text::Utf8ToCp437(entry.HostName), base) && IsExecutableFile(JoinHostPath(hostDir, entry.HostName)))
        return entry.HostName;
  }
  return given;
}

}  // namespace dos
