// Menu entries 7/3 and 7/4: the file finder and the archive finder, their output shown.
#pragma once

#include <string>
#include <vector>

namespace shell {

// Runs FINDE.EXE on the typed patterns and shows its output with the lister (7/3).
void RunFileFinder();
// Runs FINDARC.EXE on the typed masks, offers the archives found in a pick list and shows the
// marked ones with LUPE.EXE (7/4).
void RunArchiveFinder();

// The archive path of one line of FINDARC's output: the text before its first blank.
std::string ArchiveFinderPath(const std::string& line);
// FINDARC's output file, line by line in CP437 (UTF-8 decoded, CR LF or LF ends taken off).
std::vector<std::string> ReadFinderLines(const std::string& dosPath);

void BindFinderTools();

}  // namespace shell
