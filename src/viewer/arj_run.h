// ARJ's own listing of an ARJ archive: ARJ is found in the program directory or along PATH and
// run with its output in a private temporary file, which is read and removed at once.
#pragma once

#include <string>

namespace viewer {

// The host executable of ARJ: "arj" (any case, or ARJ.EXE) in the program directory, else the
// first along PATH. Empty when there is none.
std::string FindArj(const std::string& programDir);

// The directory for the listing file: the first of TMPARC, TEMP, TMP, TEMP4DOS that names an
// existing directory (DOS or host path), else the program directory.
std::string ListingDirectory(const std::string& programDir);

// Runs "arj l -i -jyyr -ja1 -hs ARCHIVE" and returns its output in `listing`. False when ARJ
// is missing or its output could not be kept.
bool RunArjListing(const std::string& hostArchive, std::string& listing);

}  // namespace viewer
