#include "install/profile.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dos/hostpath.h"
#include "dos/whole_files.h"

namespace install {

namespace {

constexpr std::string_view kBegin = "# >>> Trovamat: von INSTRO eingetragen >>>";
constexpr std::string_view kEnd = "# <<< Trovamat: von INSTRO eingetragen <<<";

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

// A value in single quotes, so that no character of a path can change what the shell does.
std::string Quoted(std::string_view value) {
  std::string out = "'";
  for (const char c : value) {
    if (c == '\'') out += "'\\''";
    else out.push_back(c);
  }
  return out + "'";
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end == std::string_view::npos ? text.size() : end + 1));
    text.remove_prefix(lines.back().size());
  }
  return lines;
}

bool IsLine(std::string_view line, std::string_view marker) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line == marker;
}

}  // namespace

std::string LoginProfilePath(const std::string& home) {
  for (const char* name : {".bash_profile", ".bash_login"}) {
    const std::string path = dos::JoinHostPath(home, name);
    if (Exists(path)) return path;
  }
  return dos::JoinHostPath(home, ".profile");
}

std::string ProfileBlockText(const ProfileBlock& block) {
  std::vector<std::string> body;
  for (const auto& [name, value] : block.Variables) body.push_back("export " + name + "=" + Quoted(value));
  if (!block.PathDir.empty()) {
    // Once only, also when the profile is read again in the same shell.
    const std::string dir = Quoted(block.PathDir);
    body.push_back("case \":$PATH:\" in *:" + dir + ":*) ;; *) PATH=" + dir + ":\"$PATH\"; export PATH ;; esac");
  }
  std::string out = std::string(kBegin) + "\n";
  for (const std::string& line : body) out += (block.AsComments ? "# " : "") + line + "\n";
  return out + std::string(kEnd) + "\n";
}

std::string WithProfileBlock(std::string_view profile, std::string_view blockText) {
  std::string out;
  bool placed = false;
  const std::vector<std::string_view> lines = Lines(profile);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t end = i;
    if (IsLine(lines[i], kBegin))
      while (end < lines.size() && !IsLine(lines[end], kEnd)) ++end;
    if (!IsLine(lines[i], kBegin) || end == lines.size()) {
      // An ordinary line, or a begin line without its end: the user's text is kept as it is.
      out += lines[i];
      continue;
    }
    if (!placed) out += blockText;
    placed = true;
    i = end;
  }
  if (!placed) {
    if (!out.empty() && out.back() != '\n') out.push_back('\n');
    out += blockText;
  }
  return out;
}

int WriteProfileBlock(const std::string& profilePath, const ProfileBlock& block) {
  // A profile that is a link (kept by a dotfile manager) is changed where the link points.
  char buffer[PATH_MAX];
  const std::string path = realpath(profilePath.c_str(), buffer) != nullptr ? buffer : profilePath;
  std::string old;
  if (Exists(path)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 5;
    std::ostringstream contents;
    contents << in.rdbuf();
    old = contents.str();
    if (const int error = dos::WriteWhole(path + ".old", old); error != 0) return error;
  }
  return dos::WriteWhole(path, WithProfileBlock(old, ProfileBlockText(block)));
}

}  // namespace install
