// The walk of the finders over whole drives: every directory from a drive's root, the files
// that match a pattern in each, the DOS way.
//
//   FinderWalk walk("CD");
//   walk.Walk('C', "*.BAK", [](const std::string& dosDir, const std::vector<WalkFile>& files) { ... });
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

struct WalkFile {
  std::string Name;      // DOS name (CP437)
  std::string HostPath;
  std::int64_t Size = 0;
};

// Called for every directory in which at least one file matches, with its full DOS name
// ("C:\DOS") and the matches in directory order.
using WalkVisitor = std::function<void(const std::string& dosDir, const std::vector<WalkFile>& files)>;

class FinderWalk {
 public:
  // `driveList`: the letters the finder searches. A directory that is the root of another of
  // them is searched under its own letter only. Without `wantSizes` the files' sizes are not
  // looked up (WalkFile::Size stays 0 where the walk did not need them anyway).
  explicit FinderWalk(std::string_view driveList, bool wantSizes = true);

  // Searches `pattern` (a DOS name pattern) from the root of drive `letter`, depth first:
  // first the files of a directory (attribute mask 20h: no hidden, system or directory
  // entries), then its subdirectories whose attribute byte is exactly 10h and whose name does
  // not start with ".". Never follows a symbolic link, never enters /proc, /sys or /dev or a
  // directory twice; an unreadable directory is passed over. A letter that names no drive
  // is not searched.
  void Walk(char letter, std::string_view pattern, const WalkVisitor& visit);

 private:
  using NodeId = std::pair<dev_t, ino_t>;
  // A directory is entered once, and the root of another listed drive not at all (`top`: the
  // root the walk starts from).
  bool MayEnter(const struct stat& dir, bool top);
  void Search(const std::string& hostDir, const std::string& dosDir, std::string_view pattern,
              const WalkVisitor& visit, bool top);

  bool wantSizes_;
  bool entersDirectories_ = false;
  std::vector<std::pair<char, NodeId>> roots_;
  char walking_ = 0;
  std::set<NodeId> visited_;
};

// The drives the finders search: the letters of FF, or the current drive when FF is empty.
std::string FinderDriveList();

// An argument with a drive ("D:*.TXT") makes that drive the drive list for itself and the
// arguments after it. Returns the name pattern to search ("*.TXT"; the name part of a path).
std::string TakeArgumentDrive(std::string_view argument, std::string& driveList);

}  // namespace dos
