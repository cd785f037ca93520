// DOS directory search (find-first / find-next) over the host file system.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_time.h"
#include "dos/shortnames.h"

namespace dos {

struct SearchRec {
  std::string Name;          // DOS name (CP437 8.3 name or alias)
  std::uint8_t Attr = 0;
  std::uint32_t Time = 0;    // DOS date (high word) and time (low word)
  std::int64_t Size = 0;
  std::string HostPath;      // the host entry found
  bool IsLink = false;       // a symbolic link: walks must not descend into it
};

// What a search returns beyond the DOS attribute rule.
enum class FindOnly {
  DosRules,          // what DOS returns
  PlainDirectories,  // only entries whose attribute is exactly 10h (a file window's directory pass)
};

class DirectoryScan;

// One search in progress. The directory it reads is shared with the searches FindAgain starts
// from it; entries are looked at (status, attributes) only when a search reaches them.
struct FindState {
  std::shared_ptr<DirectoryScan> Scan;
  std::vector<SearchRec> Dots;  // "." and ".." of this search
  std::size_t NextDot = 0;
  std::size_t Next = 0;         // the next entry of the directory
  std::string Pattern;
  SpecPattern Spec;             // the pattern, prepared
  std::uint8_t Attr = 0;
  FindOnly Only = FindOnly::DosRules;
};

// Searches spec ("C:\WORK\*.TXT") with DOS attribute rules: files with hidden, system or
// directory bits are found only when attr asks for them. "." and ".." come first outside a root.
// Returns 0 with the first entry in rec, 3 when the directory does not exist, 5 when it may be
// entered but not read, 18 when nothing matches.
int FindFirst(std::string_view spec, std::uint8_t attr, FindState& state, SearchRec& rec,
              FindOnly only = FindOnly::DosRules);
// 0 with the next entry, or 18 at the end.
int FindNext(FindState& state, SearchRec& rec);
// Searches the directory of the last FindFirst on state again with another name pattern and
// attribute, without reading it again; what the file system said about an entry is asked once.
// Returns as FindFirst.
int FindAgain(std::string_view pattern, std::uint8_t attr, FindState& state, SearchRec& rec,
              FindOnly only = FindOnly::DosRules);

// The host names of the files a DOS file pattern word names, matched the DOS way (case ignored,
// 8.3 aliases, "*.*" every name; hidden, system and directories left out): bare names when the
// word has no directory, full host paths otherwise. A name without wildcards is its host name
// whether it exists or not; a pattern that matches nothing is passed on as the pattern, so that
// the program it goes to can say so.
std::vector<std::string> HostNamesMatching(std::string_view spec);

// The DOS attributes an entry needs the search attribute to name before it is found.
bool AttributesMatch(std::uint8_t entryAttr, std::uint8_t searchAttr);

}  // namespace dos
