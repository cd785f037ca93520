// findarc: walks whole drives and lists the files that are archives (also self-extracting
// programs that carry one) or programs packed by LZEXE, PKLITE or DIET.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace arcfinder {

// Runs the program on its arguments (CP437, as DOS splits the command line); the exit code,
// always 0. The lines go to `out` in UTF-8 with CR LF line ends.
int RunFindarc(const std::vector<std::string>& arguments, std::ostream& out);

// The name printed for a format code: 1-9 the archive kinds of the reader, 253-255 the packers.
std::string FormatName(int code);

// One line of the list: the path and, unless `rawList`, the format name right-aligned so that
// the line is 70 characters long; a path too long for that keeps one blank before the name.
std::string HitLine(const std::string& path, int code, bool rawList);

}  // namespace arcfinder
