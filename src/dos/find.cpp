#include "dos/find.h"

#include <sys/stat.h>

#include <ctime>

#include "dos/attributes.h"
#include "dos/directory.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

bool MakeRecord(const std::string& hostPath, std::string dosName, SearchRec& rec) {
  std::uint8_t attr = 0;
  int error = 0;
  if (!ReadHostAttributes(hostPath, attr, error)) return false;
  struct stat st{};
  if (stat(hostPath.c_str(), &st) != 0 && lstat(hostPath.c_str(), &st) != 0) return false;
  rec.Name = std::move(dosName);
  rec.Attr = attr;
  rec.Time = PackDosTime(st.st_mtime);
  rec.Size = (attr & AttrDirectory) != 0 ? 0 : static_cast<std::int64_t>(st.st_size);
  rec.HostPath = hostPath;
  struct stat link{};
  rec.IsLink = lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  return true;
}

bool NameMatches(std::string_view pattern, const DirectoryEntry& entry) {
  if (MatchesSpec(pattern, entry.DosName)) return true;
  // A name given in full also finds its long host name.
  return !HasWildcards(pattern) && text::SameText(text::Utf8ToCp437(entry.HostName), pattern);
}

}  // namespace

std::uint32_t PackDosTime(std::int64_t unixTime) {
  const auto t = static_cast<time_t>(unixTime);
  struct tm local{};
  if (localtime_r(&t, &local) == nullptr || local.tm_year < 80) return (1u << 5 | 1u) << 16;
  const auto date = static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const auto time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return (date << 16) | time;
}

bool AttributesMatch(std::uint8_t entryAttr, std::uint8_t searchAttr) {
  constexpr std::uint8_t kSpecial = AttrHidden | AttrSystem | AttrDirectory;
  return (entryAttr & kSpecial & ~searchAttr) == 0;
}

int FindFirst(std::string_view spec, std::uint8_t attr, FindState& state, SearchRec& rec) {
  state = {};
  const std::string pattern = text::NamePart(spec);
  ResolvedPath dir;
  if (ResolveDosPath(text::DirPart(spec), dir) != 0) return 3;
  const std::string hostDir = dir.Host();
  struct stat st{};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 3;
  if (pattern.empty()) return 18;

  if (!dir.Parts.empty() && (attr & AttrDirectory) != 0) {
    for (const char* dots : {".", ".."}) {
      SearchRec dotRec;
      const std::string host = dots[1] == '\0' ? hostDir : JoinHostPath(dir.Root, {dir.Parts.begin(), dir.Parts.end() - 1});
      if (MatchesSpec(pattern, dots) && MakeRecord(host, dots, dotRec)) {
        dotRec.Attr = AttrDirectory;
        state.Found.push_back(std::move(dotRec));
      }
    }
  }
  int listError = 0;
  const std::vector<DirectoryEntry> entries = ListDirectory(hostDir, &listError);
  if (listError != 0) return listError;
  for (const DirectoryEntry& entry : entries) {
    if (!NameMatches(pattern, entry)) continue;
    SearchRec found;
    if (MakeRecord(JoinHostPath(hostDir, entry.HostName), entry.DosName, found) && AttributesMatch(found.Attr, attr))
      state.Found.push_back(std::move(found));
  }
  return FindNext(state, rec);
}

int FindNext(FindState& state, SearchRec& rec) {
  if (state.Next >= state.Found.size()) return 18;
  rec = state.Found[state.Next++];
  return 0;
}

std::vector<std::string> HostNamesMatching(std::string_view spec) {
  const bool bare = text::DirPart(spec).empty();
  const auto hostName = [bare](const std::string& hostPath) {
    return bare ? hostPath.substr(hostPath.rfind('/') + 1) : hostPath;
  };
  if (!HasWildcards(text::NamePart(spec))) {
    const std::string host = HostPathOf(spec);
    if (host.empty()) return {text::Cp437ToUtf8(spec)};
    return {hostName(host)};
  }
  std::vector<std::string> names;
  FindState state;
  SearchRec found;
  for (int rc = FindFirst(spec, 0, state, found); rc == 0; rc = FindNext(state, found))
    names.push_back(hostName(found.HostPath));
  if (names.empty()) names.push_back(text::Cp437ToUtf8(spec));
  return names;
}

}  // namespace dos
