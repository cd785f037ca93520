// finde: searches whole drives for files matching name patterns, lists them with their sizes,
// totals them, and can delete them. All output goes to standard output.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace finder {

// Runs the program on its arguments (CP437, as DOS splits the command line) and returns its
// exit code. The lines go to `out` in UTF-8 with CR LF line ends.
int RunFinde(const std::vector<std::string>& arguments, std::ostream& out);

// The byte total in whole megabytes, modulo 256; 255 when that is 0 for a total above 0.
int ExitCodeForTotal(std::int64_t total);

// The contents of GROESSE.DAT: the total as a signed 32-bit little-endian number, or as a
// 64-bit one when it does not fit into 32 bits.
std::string TotalFileBytes(std::int64_t total);

}  // namespace finder
