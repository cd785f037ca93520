// The bridge from the DOS form of ARJ command lines to Debian's arj 3.10, set into the launcher.
// ARJ 3.10 matches names case-sensitively and needs a dot for "*.*", so DOS specifications are
// rewritten to patterns that keep their DOS meaning; dot-files are kept out of its way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// ARJ patterns for a DOS name or wildcard: "*.*" is "*", letters become classes ("*.DOC" is
// "*.[dD][oO][cC]"), and "NAME.*" also matches the bare name.
std::vector<std::string> ArjPatternsOf(std::string_view dosName);

// A line of an ARJ list file for an entry name whose letter case is unknown (the header reader
// gives names upper-cased, with backslashes): letters become classes, backslashes slashes, and
// wildcard characters match only themselves.
std::string ArjListLineOf(std::string_view dosEntryPath);

// A line of an ARJ list file for an exact name (a host file name, a name from ARJ's listing). ARJ
// reads list lines as patterns, so "*", "?" and "[" are written as classes that match only
// themselves: a file named "*" must not stand for every file.
std::string ArjExactListLine(std::string_view name);

// True for the DOS path of ARJ itself (ARJ, ARJ.EXE, ARJ.COM in any directory).
bool IsArjProgram(std::string_view programDosPath);

// The launcher's translation of one word of an ARJ command (position 1 starts a command). False
// for any other program. File specifications become host patterns (or the exact host name of an
// existing file), directories and list files host paths, and archiving commands get an exclusion
// of dot-files.
bool TranslateArjWord(std::string_view programDosPath, std::string_view word, std::size_t position,
                      std::vector<std::string>& hostWords);

// Sets TranslateArjWord as the launcher's argument hook.
void InstallArjBridge();

}  // namespace shell
