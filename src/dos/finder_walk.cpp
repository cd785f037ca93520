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
  unsigned char Type = DT_UNKNOWN;  // as the directory reports it
};

// The entries of an open directory except "." and "..", in sorted host-name order.
std::vector<Entry> ReadEntries(int fd) {
  std::vector<Entry> entries;
  alignas(dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t got = getdents64(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* found = reinterpret_cast<const dirent64*>(buffer + at);
      at += found->d_reclen;
      const std::string_view name = found->d_name;
      if (name != "." && name != "..") entries.push_back({std::string(name), found->d_type});
    }
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.HostName < b.HostName; });
  return entries;
}

enum class Kind { File, Directory, Other };

// What an entry is for the walk: a directory to enter (never a link), a regular file (a link
// to one counts), or something else (a linked directory, a device, a pipe, a dangling link).
// `size` is filled for a file when `wantSize` is set or the entry had to be looked at anyway.
Kind KindOf(int dirFd, const Entry& entry, bool wantSize, std::int64_t& size) {
  if (entry.Type == DT_DIR) return Kind::Directory;
  if (entry.Type == DT_REG && !wantSize) return Kind::File;
  struct stat st {};
  if (fstatat(dirFd, entry.HostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  if (S_ISLNK(st.st_mode) && fstatat(dirFd, entry.HostName.c_str(), &st, 0) != 0) return Kind::Other;
  if (!S_ISREG(st.st_mode)) return Kind::Other;
  size = static_cast<std::int64_t>(st.st_size);
  return Kind::File;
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

FinderWalk::FinderWalk(std::string_view driveList, bool wantSizes) : wantSizes_(wantSizes) {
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
  // The walk stands in each directory while it looks at its entries: the file system then
  // looks up one name instead of a whole path each time. The working directory comes back.
  const int home = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  entersDirectories_ = home >= 0;
  Search(DriveRoot(letter), std::string(1, letter) + ":\\", pattern, visit, true);
  if (home >= 0) {
    [[maybe_unused]] const int back = fchdir(home);
    close(home);
  }
}

bool FinderWalk::MayEnter(const struct stat& dir, bool top) {
  const NodeId id{dir.st_dev, dir.st_ino};
  const bool otherRoot = std::any_of(roots_.begin(), roots_.end(), [&](const auto& root) {
    return root.first != walking_ && root.second == id;
  });
  return (top || !otherRoot) && visited_.insert(id).second;
}

void FinderWalk::Search(const std::string& hostDir, const std::string& dosDir, std::string_view pattern,
                        const WalkVisitor& visit, bool top) {
  const int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat self {};
  if (fstat(fd, &self) != 0 || !MayEnter(self, top)) {
    close(fd);
    return;
  }
  const bool standsHere = entersDirectories_ && fchdir(fd) == 0;
  const std::vector<Entry> entries = ReadEntries(fd);
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const Entry& entry : entries) hostNames.push_back(entry.HostName);
  const std::vector<std::string> dosNames = ShortNamesOf(hostNames);

  std::vector<WalkFile> files;
  std::vector<std::size_t> subdirs;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // The names are tested first, before anything is asked of the file system: a file's must
    // match, a directory's must not start with ".".
    auto wanted = [&](Kind kind) { return kind == Kind::Directory ? dosNames[i].front() != '.' : MatchesSpec(pattern, dosNames[i]); };
    const bool typeKnown = entry.Type == DT_DIR || entry.Type == DT_REG;
    if (typeKnown && !wanted(entry.Type == DT_DIR ? Kind::Directory : Kind::File)) continue;
    std::int64_t size = 0;
    const Kind kind = KindOf(fd, entry, wantSizes_, size);
    if (kind == Kind::Other || (!typeKnown && !wanted(kind))) continue;
    std::string hostPath = JoinHostPath(hostDir, entry.HostName);
    // Only hidden, system and directory decide here (mask 20h, exactly 10h); read-only never does.
    const std::uint8_t attr = HostAttributesOf(standsHere ? entry.HostName : hostPath, kind == Kind::Directory, true);
    if (kind == Kind::Directory) {
      if (attr == AttrDirectory) subdirs.push_back(i);
    } else if (AttributesMatch(attr, kFileSearchAttr)) {
      files.push_back({dosNames[i], std::move(hostPath), size});
    }
  }
  close(fd);
  if (!files.empty()) visit(dosDir, files);

  for (const std::size_t i : subdirs) {
    const std::string hostPath = JoinHostPath(hostDir, entries[i].HostName);
    if (!IsSystemTree(hostPath)) Search(hostPath, text::JoinPath(dosDir, dosNames[i]), pattern, visit, false);
  }
}

}  // namespace dos
