// The package's finders and its disk-copy adapter take DOS paths and drive letters on their
// command lines and map them through the drive table themselves.
#pragma once

#include <string_view>

namespace shell {

// True for FINDE, FINDARC and DISKDUO, by the base name of the program's DOS path.
bool TakesDosWords(std::string_view programDosPath);

// True for those and for LUPE: programs that search the DOS patterns of their command line
// themselves, so that a typed "*.*" must reach them as such.
bool SearchesOwnPatterns(std::string_view programDosPath);

// Their words reach them as DOS text ("D:*.TXT", "B:/V/F") instead of host paths; every other
// program keeps the translation installed before (the ARJ bridge, the launcher's own rules).
void InstallPackageProgramWords();

}  // namespace shell
