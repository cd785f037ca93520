// DOS directory search (find-first / find-next) over the host file system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct SearchRec {
  std::string Name;          // DOS name (CP437 8.3 name or alias)
  std::uint8_t Attr = 0;
  std::uint32_t Time = 0;    // DOS date (high word) and time (low word)
  std::int64_t Size = 0;
  std::string HostPath;      // the host entry found
  bool IsLink = false;       // a symbolic link: walks must not descend into it
};

struct FindState {
  std::vector<SearchRec> Found;
  std::size_t Next = 0;
};

// Searches spec ("C:\WORK\*.TXT") with DOS attribute rules: files with hidden, system or
// directory bits are found only when attr asks for them. "." and ".." come first outside a root.
// Returns 0 with the first entry in rec, 3 when the directory does not exist, 5 when it may be
// entered but not read, 18 when nothing matches.
int FindFirst(std::string_view spec, std::uint8_t attr, FindState& state, SearchRec& rec);
// 0 with the next entry, or 18 at the end.
int FindNext(FindState& state, SearchRec& rec);

// The host names of the files a DOS specification word names, matched the DOS way (case ignored,
// 8.3 aliases, "*.*" every name; hidden, system and directories left out): bare names when the
// word has no directory, full host paths otherwise. A name without wildcards is its host name
// whether it exists or not; a pattern that matches nothing is passed on as the pattern, so that
// the program it goes to can say so.
std::vector<std::string> HostNamesMatching(std::string_view spec);

// DOS date and time of a host time stamp (local time; before 1980 gives 1.1.1980).
std::uint32_t PackDosTime(std::int64_t unixTime);

// The DOS attributes an entry needs the search attribute to name before it is found.
bool AttributesMatch(std::uint8_t entryAttr, std::uint8_t searchAttr);

}  // namespace dos
