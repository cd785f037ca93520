/*
 * Gives the files of a directory DOS names of up to 8 + 3 characters and matches such names
 * against wildcard patterns. ShortNamesOf works in two passes: names that are valid already claim
 * their upper-case form through ShortFormOf, then the rest get numbered aliases built from
 * AliasParts. TakenNames records both kinds, so no two files of one call share a name. Aliases
 * depend on the whole list, so another set of files can change them. Patterns are spread once over
 * eleven positions and compared with each name position by position.
 */
#include "dos/shortnames.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string_view>
#include <bit>
#include <cstdint>
#include <vector>

#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

// Filled at compile time. Characters not listed stay false, among them the blank, the dot and the
// wildcards.
constexpr std::array<bool, 256> kNameChars = [] {
  std::array<bool, 256> table{};
  for (int u = 0x80; u < 0xFF; ++u) table[static_cast<std::size_t>(u)] = true;  // 0xFF is the non-breaking blank
  for (int u = '0'; u <= '9'; ++u) table[static_cast<std::size_t>(u)] = true;
  // Lower-case letters lie 32 above the capitals and are allowed too; the callers turn them into
  // capitals.
  for (int u = 'A'; u <= 'Z'; ++u) table[static_cast<std::size_t>(u)] = table[static_cast<std::size_t>(u + 32)] = true;
  for (char c : std::string_view("!#$%&'()-@^_`{}~")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

char UpCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // Plain ASCII needs no call; the CP437 letters from 0x80 up go through the text module.
  return static_cast<unsigned char>(c) < 0x80 ? c : text::UpCaseChar(c);
}

// The names handed out so far, to ask whether one is taken: open addressing over views into
// the strings of the result (which stay where they are), room for all names from the start.
class TakenNames {
 public:
  // A power of two lets a mask replace the division. 10 names give 2 * 10 + 16 = 36, rounded up to
  // 64 slots. The table stays less than half full as long as no more names are inserted than
  // announced, so a probe always meets a free slot and ends.
  explicit TakenNames(std::size_t names) : slots_(std::bit_ceil(2 * names + 16)) {}
  // False when the name was taken already.
  bool Insert(std::string_view name) {
    std::size_t i = Slot(name);
    while (!slots_[i].empty()) {
      if (slots_[i] == name) return false;
      i = (i + 1) & (slots_.size() - 1);
    }
    // Only a view is stored: the caller's string must neither move nor change while the table is
    // in use.
    slots_[i] = name;
    return true;
  }
  bool Contains(std::string_view name) const {
    for (std::size_t i = Slot(name); !slots_[i].empty(); i = (i + 1) & (slots_.size() - 1))
      if (slots_[i] == name) return true;
    return false;
  }

 private:
  std::size_t Slot(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<std::size_t>(hash) & (slots_.size() - 1);
  }
  std::vector<std::string_view> slots_;  // empty: free (no name is empty)
};

std::string CleanPart(std::string_view part, std::size_t limit) {
  std::string out;
  for (char c : part) {
    // The limit counts characters kept, so dropped blanks and dots make room for later ones: "my
    // report" gives MYREPORT with limit 8.
    if (out.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    out.push_back(IsNameChar(c) ? text::UpCaseChar(c) : '_');
  }
  return out;
}

// The 11-character directory-entry form of a name or pattern: 8 name and 3 extension positions.
std::array<char, 11> FcbForm(std::string_view name, bool pattern) {
  std::array<char, 11> fcb;
  fcb.fill(' ');
  std::string_view base = name;
  std::string_view ext;
  // The last dot splits the name, so A.B.C has the base A.B and the extension C.
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
  auto fill = [&](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < width && i < part.size(); ++i) {
      if (pattern && part[i] == '*') {
        // A star fills the rest of its field and what follows it there is ignored: AB*C becomes AB
        // and six question marks.
        for (std::size_t k = i; k < width; ++k) fcb[at + k] = '?';
        return;
      }
      fcb[at + i] = UpCase(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return fcb;
}

}  // namespace

bool IsValidShortName(std::string_view name) {
  // The split is at the first dot. A second one ends up in the extension and fails the character
  // test, as does a leading one through the empty base.
  const auto dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  std::string_view ext;
  if (dot != std::string_view::npos) {
    ext = name.substr(dot + 1);
    if (ext.empty() || ext.size() > 3) return false;
  }
  if (base.empty() || base.size() > 8) return false;
  return std::all_of(base.begin(), base.end(), IsNameChar) && std::all_of(ext.begin(), ext.end(), IsNameChar);
}

// An empty result means that the name cannot be shown as it is and needs an alias.
std::string ShortFormOf(std::string_view hostName) {
  // Printable ASCII is its own CP437 form and comes back unchanged: no conversion needed.
  const bool ascii = std::all_of(hostName.begin(), hostName.end(), [](char c) { return c > 0x20 && c < 0x7F; });
  if (ascii) {
    if (!IsValidShortName(hostName)) return {};
    std::string upper(hostName);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return upper;
  }
  std::string cp437;
  if (!text::Utf8ToCp437Exact(hostName, cp437)) return {};
  // Only names that come back unchanged from CP437 may be shown as they are.
  if (text::Cp437ToUtf8(cp437) != hostName) return {};
  if (!IsValidShortName(cp437)) return {};
  return text::UpCaseStr(cp437);
}

void AliasParts(std::string_view hostName, std::string& base, std::string& ext) {
  std::string cp437 = text::Utf8ToCp437(hostName, '_');
  std::string_view name = cp437;
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  // Leading dots are gone by now, so ".bashrc" gives the base BASHRC and no extension, while "my
  // report.html" gives MYREPORT and HTM.
  const auto dot = name.rfind('.');
  base = CleanPart(name.substr(0, dot), 8);
  ext = dot == std::string_view::npos ? std::string() : CleanPart(name.substr(dot + 1), 3);
  // A name made only of dots and blanks leaves nothing, and an alias needs a stem.
  if (base.empty()) base = "_";
}

std::vector<std::string> ShortNamesOf(const std::vector<std::string>& hostNames) {
  // The names are handled in sorted order but stored at their input positions, so the numbering
  // does not depend on the order of the list.
  std::vector<std::size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Directory listings come sorted already.
  if (!std::is_sorted(hostNames.begin(), hostNames.end()))
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return hostNames[a] < hostNames[b]; });

  // Sized once and never resized, because the table holds views into these strings and short
  // strings lie inside the vector's own storage.
  std::vector<std::string> result(hostNames.size());
  TakenNames taken(hostNames.size());
  bool aliasesNeeded = false;
  // All valid names are claimed before the first alias is made, so an alias cannot take the name
  // of a real REPORT~1 further down the list.
  for (std::size_t i : order) {
    std::string shortForm = ShortFormOf(hostNames[i]);
    if (shortForm.empty()) {
      aliasesNeeded = true;
      continue;
    }
    result[i] = std::move(shortForm);
    // On a host that tells case apart, "README" and "readme" both want README. The first in order
    // keeps it, the other becomes README~1. A refused string was not stored in the table, so
    // clearing it is harmless.
    if (!taken.Insert(result[i])) {
      result[i].clear();
      aliasesNeeded = true;
    }
  }
  if (!aliasesNeeded) return result;
  // Numbers below the next one of a stem are all taken, so the search for a free one starts there.
  std::map<std::string, int> nextNumber;
  for (std::size_t i : order) {
    if (!result[i].empty()) continue;
    std::string base;
    std::string ext;
    AliasParts(hostNames[i], base, ext);
    // A reference into the map, so the number reached is kept for the next file with the same
    // stem.
    int& n = nextNumber.try_emplace(base + "." + ext, 1).first->second;
    for (;; ++n) {
      const std::string tail = "~" + std::to_string(n);
      // The stem shrinks as the number grows: MYREPORT gives MYREPO~1 and, from 10 on, MYREP~10.
      std::string alias = base.substr(0, tail.size() < 8 ? 8 - tail.size() : 0) + tail;
      if (!ext.empty()) alias += "." + ext;
      // Different stems can meet once cut: REPORTS1 and REPORTS2 both lead to REPORT~1. Each
      // counts from 1 on its own, so the table has to be asked.
      if (!taken.Contains(alias)) {
        result[i] = std::move(alias);
        taken.Insert(result[i]);
        break;
      }
    }
  }
  return result;
}

SpecPattern::SpecPattern(std::string_view pattern) : fcb_(FcbForm(pattern, true)) {
  // "*.*" gives eleven question marks and matches everything. "*" alone leaves the extension blank
  // and matches only names without one.
  matchesAll_ = std::all_of(fcb_.begin(), fcb_.end(), [](char c) { return c == '?'; });
}

bool SpecPattern::Matches(std::string_view name) const {
  if (matchesAll_) return true;
  // The name's 8 + 3 positions, compared as they are filled.
  const auto dot = name.rfind('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  const auto field = [&](std::string_view part, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
      const char wanted = fcb_[at + i];
      // Positions past the end of a part count as blanks, which a question mark also accepts:
      // A?.TXT matches A.TXT. Characters beyond the width of a field are not compared.
      if (wanted != '?' && wanted != (i < part.size() ? UpCase(part[i]) : ' ')) return false;
    }
    return true;
  };
  return field(base, 0, 8) && field(ext, 8, 3);
}

// Spreads the pattern anew on each call; for many names against one pattern, keep a SpecPattern.
bool MatchesSpec(std::string_view pattern, std::string_view name) { return SpecPattern(pattern).Matches(name); }

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

}  // namespace dos
