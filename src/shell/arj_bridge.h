// The bridge from the DOS form of ARJ command lines to Debian's arj 3.10, set into the launcher.
// ARJ 3.10 matches names case-sensitively and needs a dot for "*.*", so DOS file patterns are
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

// The line of an ARJ list file that names exactly one member by its stored name, for a command
// run with -p (match with path): ARJ then takes the directory as it stands and the name as a
// pattern, so wildcard characters of the name are written to match only themselves.
std::string ArjMemberListLine(std::string_view storedName);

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

// The plain names (no wildcards) of a file specification that no member of the archive answers
// to, for the commands that work on members; looked up from the current directory, where ARJ
// runs. ARJ passes over such a name without a word.
std::vector<std::string> NamesWithoutMember(std::string_view fileSpec, std::string_view dosArchive);

// Sets TranslateArjWord as the launcher's argument hook.
void InstallArjBridge();

}  // namespace shell
