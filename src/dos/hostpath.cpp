/*
 * Works on host paths as text; the system is asked only for the working directory and, in
 * MayDescendInto, for the entry's type. The prefix test, the splitting and the system tree check
 * compare characters, so they need paths already in NormalHostPath's form. MayDescendInto does
 * that normalizing itself.
 */
#include "dos/hostpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace dos {

std::string NormalHostPath(std::string_view path) {
  std::string full;
  if (path.empty() || path.front() != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) full = cwd;
    full.push_back('/');
  }
  full.append(path);
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= full.size()) {
    const auto end = std::min(full.find('/', pos), full.size());
    const std::string part = full.substr(pos, end - pos);
    if (part == "..") {
      // The parent is dropped as text, without following links; at the root nothing is left to
      // drop, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  return JoinHostPath("/", parts);
}

bool HostPathIsUnder(std::string_view path, std::string_view root) {
  if (root == "/") return !path.empty() && path.front() == '/';
  if (path.substr(0, root.size()) != root) return false;
  // The slash test keeps "/devices" from counting as under "/dev". A root ending in a slash would
  // fail here, hence the separate case for "/".
  return path.size() == root.size() || path[root.size()] == '/';
}

std::vector<std::string> HostPartsBelow(std::string_view path, std::string_view root) {
  std::vector<std::string> parts;
  if (!HostPathIsUnder(path, root)) return parts;
  std::string_view rest = path.substr(root == "/" ? 0 : root.size());
  while (!rest.empty()) {
    if (rest.front() == '/') {
      rest.remove_prefix(1);
      continue;
    }
    const auto end = rest.find('/');
    parts.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  return parts;
}

std::string JoinHostPath(std::string_view root, const std::vector<std::string>& parts) {
  std::string out(root);
  for (const std::string& part : parts) {
    if (out.empty() || out.back() != '/') out.push_back('/');
    out += part;
  }
  return out.empty() ? std::string("/") : out;
}

std::string JoinHostPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  if (out.empty() || out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

bool IsSystemTree(std::string_view normalPath) {
  for (std::string_view tree : {"/proc", "/sys", "/dev"})
    if (HostPathIsUnder(normalPath, tree)) return true;
  return false;
}

bool MayDescendInto(const std::string& hostPath) {
  struct stat st{};
  // lstat does not follow links, so a link to a directory is refused and cannot lead a walk in
  // circles.
  if (lstat(hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return !IsSystemTree(NormalHostPath(hostPath));
}

}  // namespace dos
