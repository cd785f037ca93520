// The 8.3 rules of the DOS view: which host names are valid DOS names, the stable aliases of the
// others, and DOS wildcard matching. Pure functions on names; no file system access.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// True for a valid DOS 8.3 name in CP437 (either letter case): 1-8 name characters, optionally
// a dot and 1-3 extension characters, no character DOS refuses.
bool IsValidShortName(std::string_view cp437Name);

// The upper-case CP437 form of a host (UTF-8) name that is already a valid 8.3 name; empty otherwise.
std::string ShortFormOf(std::string_view hostName);

// The DOS names of all entries of one directory, index for index. Valid 8.3 names are shown
// upper-cased; every other name gets BASE~N.EXT with the smallest free N, handed out in sorted
// host-name order so that a listing gives the same aliases every time.
std::vector<std::string> ShortNamesOf(const std::vector<std::string>& hostNames);

// The alias stem of a host name before numbering: cleaned base and extension ("REPORT", "PDF").
void AliasParts(std::string_view hostName, std::string& base, std::string& ext);

// DOS wildcard matching of a name against a file pattern ("*.*", "A?C.*", "*.TXT"), case
// ignored. Both are split into 8 + 3 fields; "*" fills its field, "?" matches any character or none.
// "*.*" matches names without extension; a pattern without a dot matches only names without one.
bool MatchesSpec(std::string_view pattern, std::string_view name);

// A file pattern prepared once for matching many names, as MatchesSpec matches them.
class SpecPattern {
 public:
  SpecPattern() : SpecPattern("") {}
  explicit SpecPattern(std::string_view pattern);
  bool Matches(std::string_view name) const;

 private:
  std::array<char, 11> fcb_;
  bool matchesAll_ = false;
};

bool HasWildcards(std::string_view s);

}  // namespace dos
