/*
 * Tells whether the host is using a device or image file. DeviceInUse resolves the path once, then
 * compares it with the source of each mount, and for a regular file also with the files behind the
 * loop devices. The first match ends the search. The locations of the tables come in through
 * HostTables, which the helpers pass along.
 */
#include "format/device_in_use.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace format {

namespace {

// Empty when the path can't be resolved, so callers can treat a missing file as a mismatch.
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// The mount table writes blanks, tabs, line feeds and backslashes as octal escapes (\040).
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // An escape needs three characters after the backslash; with fewer, or with other than octal
    // digits, the backslash is kept as it stands. "a\040b" becomes "a b", since octal 40 is 32.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        out.push_back(static_cast<char>(std::strtol(digits.c_str(), nullptr, 8)));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::vector<std::string> MountSources(const std::string& mountsPath) {
  std::vector<std::string> sources;
  std::ifstream in(mountsPath);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string source;
    // Splitting at blanks has to come before unescaping, or a source path with a blank in it would
    // be cut short.
    if (fields >> source) sources.push_back(Unescape(source));
  }
  return sources;
}

// The entry named "major:minor", such as "8:1", is a link into the device tree; resolving it gives
// the directory that IsPartitionOf compares.
std::string SysfsDir(const HostTables& tables, dev_t device) {
  return RealPath(tables.SysDevBlock + "/" + std::to_string(major(device)) + ":" + std::to_string(minor(device)));
}

// A partition's sysfs directory lies inside the directory of its disk.
bool IsPartitionOf(const HostTables& tables, dev_t partition, dev_t disk) {
  const std::string part = SysfsDir(tables, partition);
  const std::string whole = SysfsDir(tables, disk);
  // The last "/" must stand right where the disk's path ends, so only a direct child counts:
  // ".../sdb/sdb1" lies in ".../sdb", but ".../sdb10" doesn't.
  return !part.empty() && !whole.empty() && part.rfind('/') == whole.size() && part.starts_with(whole + "/");
}

bool MountedSourceIs(const HostTables& tables, const std::string& source, const std::string& target,
                     const struct stat& targetStat) {
  // Sources such as "proc" or "tmpfs" are no paths and can't be the device.
  if (source.empty() || source.front() != '/') return false;
  struct stat st{};
  if (stat(source.c_str(), &st) != 0) return false;
  // Block devices are compared by device number, so a second node or another name for the same
  // device still matches.
  if (S_ISBLK(targetStat.st_mode))
    return S_ISBLK(st.st_mode) && (st.st_rdev == targetStat.st_rdev || IsPartitionOf(tables, st.st_rdev, targetStat.st_rdev));
  return RealPath(source) == target;
}

bool BacksLoopDevice(const HostTables& tables, const std::string& target) {
  DIR* dir = opendir(tables.SysBlock.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!name.starts_with("loop")) continue;
    std::ifstream in(tables.SysBlock + "/" + name + "/loop/backing_file");
    std::string backing;
    // Only a loop device with a file attached has this entry; the others fail to read and are
    // skipped.
    if (!std::getline(in, backing)) continue;
    // The kernel adds this suffix when the backing file has been unlinked; without it the path can
    // be compared.
    if (const auto deleted = backing.rfind(" (deleted)"); deleted != std::string::npos) backing.erase(deleted);
    if (backing == target || RealPath(backing) == target) {
      found = true;
      // Leaves the loop instead of returning, so that closedir still runs.
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

bool DeviceInUse(const std::string& devicePath, const HostTables& tables) {
  const std::string target = RealPath(devicePath);
  struct stat st{};
  // A path that doesn't exist, such as an image yet to be created, is not in use.
  if (target.empty() || stat(target.c_str(), &st) != 0) return false;
  for (const std::string& source : MountSources(tables.Mounts))
    if (MountedSourceIs(tables, source, target, st)) return true;
  return S_ISREG(st.st_mode) && BacksLoopDevice(tables, target);
}

}  // namespace format
