#include "dos/finder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/strings.h"

namespace dos {

namespace {

constexpr std::uint8_t kFileSearchAttr = AttrArchive;

struct Entry {
  std::string HostName;
  struct stat Info {};
  bool IsLink = false;
};

// The entries of a directory with what stat says about each (a link: about its target, or
// about the link itself when it dangles), in sorted host-name order. Empty when the
// directory cannot be read.
std::vector<Entry> ReadEntries(const std::string& hostDir, struct stat& self) {
  std::vector<Entry> entries;
  const int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return entries;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return entries;
  }
  if (fstat(fd, &self) == 0) {
    while (const dirent* found = readdir(dir)) {
      const std::string_view name = found->d_name;
      if (name == "." || name == "..") continue;
      Entry entry;
      entry.HostName = name;
      if (fstatat(fd, found->d_name, &entry.Info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISLNK(entry.Info.st_mode)) {
        entry.IsLink = true;
        struct stat target {};
        if (fstatat(fd, found->d_name, &target, 0) == 0) entry.Info = target;
      }
      entries.push_back(std::move(entry));
    }
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.HostName < b.HostName; });
  return entries;
}

}  // namespace

std::string FinderDriveList() {
  std::string letters = text::UpCaseStr(GetEnvVar("FF"));
  if (letters.empty()) letters.push_back(GetCurrentDrive());
  return letters;
}

std::string TakeArgumentDrive(std::string_view argument, std::string& driveList) {
  if (argument.size() >= 2 && argument[1] == ':') driveList = std::string(1, text::UpCaseChar(argument[0]));
  return text::NamePart(argument);
}

FinderWalk::FinderWalk(std::string_view driveList) {
  for (const char c : driveList) {
    const char letter = text::UpCaseChar(c);
    struct stat st {};
    if (DriveConfigured(letter) && stat(DriveRoot(letter).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      roots_.push_back({letter, {st.st_dev, st.st_ino}});
  }
}

void FinderWalk::Walk(char letter, std::string_view pattern, const WalkVisitor& visit) {
  letter = text::UpCaseChar(letter);
  if (!DriveConfigured(letter)) return;
  walking_ = letter;
  visited_.clear();
  Search(DriveRoot(letter), std::string(1, letter) + ":\\", pattern, visit);
}

void FinderWalk::Search(const std::string& hostDir, const std::string& dosDir, std::string_view pattern,
                        const WalkVisitor& visit) {
  struct stat self {};
  const std::vector<Entry> entries = ReadEntries(hostDir, self);
  if (entries.empty() || !visited_.insert({self.st_dev, self.st_ino}).second) return;

  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& entry : entries) hostNames.push_back(entry.HostName);
  const std::vector<std::string> dosNames = ShortNamesOf(hostNames);

  std::vector<WalkFile> files;
  std::vector<std::size_t> subdirs;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const bool directory = S_ISDIR(entry.Info.st_mode);
    const bool candidate = directory ? !entry.IsLink && dosNames[i].front() != '.' : MatchesSpec(pattern, dosNames[i]);
    if (!candidate) continue;
    std::string hostPath = JoinHostPath(hostDir, entry.HostName);
    // Directories keep no read-only bit in DOS, so their permissions do not count here.
    const bool writable = directory || (entry.Info.st_mode & S_IWUSR) != 0;
    const std::uint8_t attr = HostAttributesOf(hostPath, directory, writable);
    if (directory) {
      if (attr == AttrDirectory) subdirs.push_back(i);
    } else if (AttributesMatch(attr, kFileSearchAttr)) {
      files.push_back({dosNames[i], std::move(hostPath), static_cast<std::int64_t>(entry.Info.st_size)});
    }
  }
  if (!files.empty()) visit(dosDir, files);

  for (const std::size_t i : subdirs) {
    const Entry& entry = entries[i];
    const NodeId id{entry.Info.st_dev, entry.Info.st_ino};
    const bool otherRoot = std::any_of(roots_.begin(), roots_.end(), [&](const auto& root) {
      return root.first != walking_ && root.second == id;
    });
    const std::string hostPath = JoinHostPath(hostDir, entry.HostName);
    if (otherRoot || visited_.count(id) != 0 || IsSystemTree(hostPath)) continue;
    Search(hostPath, text::JoinPath(dosDir, dosNames[i]), pattern, visit);
  }
}

}  // namespace dos
