/*
 * Reads the kernel's mount table once and keeps the decoded mount points in a set, so that later
 * lookups compare plain host paths.
 */
#include "dos/mounts.h"

#include <fstream>
#include <iterator>

namespace dos {

namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string DecodeEscapes(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // An escape needs three octal digits after the backslash; anything else is copied as it
    // stands. \040 gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
        IsOctal(field[i + 3])) {
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

std::set<std::string> ParseMountPoints(std::string_view mountInfo) {
  std::set<std::string> points;
  while (!mountInfo.empty()) {
    const std::size_t end = mountInfo.find('\n');
    std::string_view line = mountInfo.substr(0, end);
    mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);
    // Fields: mount id, parent id, major:minor, root, mount point, ...
    for (int field = 0; field < 4 && !line.empty(); ++field) {
      const std::size_t blank = line.find(' ');
      line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    // Four fields have been cut off by now, so the line starts at the mount point; a line with
    // fewer than five fields is empty here and adds nothing.
    const std::string_view point = line.substr(0, line.find(' '));
    if (!point.empty() && point.front() == '/') points.insert(DecodeEscapes(point));
  }
  return points;
}

MountPoints::MountPoints() {
  // If the file cannot be opened, the text is empty and so is the set.
  std::ifstream file("/proc/self/mountinfo");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  points_ = ParseMountPoints(text);
}

}  // namespace dos
