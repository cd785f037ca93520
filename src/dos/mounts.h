// The host's mount table: where other file systems, and bind mounts of other directories, are
// attached. A bind mount has the device number of its source, so only the table shows it.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace dos {

// The mount points named by the text of a /proc/self/mountinfo file (field 5, with its octal
// escapes such as \040 decoded).
std::set<std::string> ParseMountPoints(std::string_view mountInfo);

// The mount points of this process, read once when the object is made (a walk makes one).
class MountPoints {
 public:
  MountPoints();
  // True when the normal host path is the place where something is mounted.
  bool Contains(const std::string& normalHostPath) const { return points_.count(normalHostPath) != 0; }

 private:
  std::set<std::string> points_;
};

}  // namespace dos
