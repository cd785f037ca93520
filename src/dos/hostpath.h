// Lexical operations on host (Linux) paths, used by the translation between DOS and host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Absolute (relative paths are taken from the host working directory), without "//", "." and "..".
std::string NormalHostPath(std::string_view path);
// True when path is root or lies below it (both normal).
bool HostPathIsUnder(std::string_view path, std::string_view root);
// The components of path below root (both normal, path under root).
std::vector<std::string> HostPartsBelow(std::string_view path, std::string_view root);
std::string JoinHostPath(std::string_view root, const std::vector<std::string>& parts);
std::string JoinHostPath(std::string_view dir, std::string_view name);
// /proc, /sys and /dev, and everything under them: never walked.
bool IsSystemTree(std::string_view normalPath);
// A recursive walk may enter this entry: a real directory (not a link to one) outside the system trees.
bool MayDescendInto(const std::string& hostPath);

}  // namespace dos
