// The package the installer moves: its files in their order, the space estimate of a directory,
// and the move from the package directory into the target directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace install {

// Space estimate of a directory: every entry a search finds ("." and ".." included, files of
// every attribute, subdirectories) counts its size rounded down to KB, plus 1 KB.
std::uint64_t DirectorySpace(std::string_view dosDir);

struct PackageMove {
  std::string PackageDir;      // host directories
  std::string TargetDir;
  bool SameDrive = false;      // both on one DOS drive: files are renamed where the host allows
  // The configuration files the target held before (they are not replaced unless asked).
  bool CnfInTarget = false;
  bool TooInTarget = false;
  bool RouInTarget = false;
  bool ColInTarget = false;
  bool ReplaceRou = false;
  bool ReplaceCol = false;
  std::string InstallerFile;   // host path of the installer's own program file
};

struct MoveOutcome {
  std::vector<std::string> Missing;   // DOS names of always-moved files the package lacks
  std::vector<std::string> NotMoved;  // DOS names of files that stayed in the package
  int FirstError = 0;                 // DOS error code of the first file that could not move
};

// Moves the package's files (the table's first, in its order, then every other file of the
// package directory) into the target directory under their host names; removes the
// configuration files the target kept, and the installer's own program file once everything
// has moved. A file is always whole in one of the two directories.
MoveOutcome MovePackage(const PackageMove& move);

}  // namespace install
