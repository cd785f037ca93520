// Virus scanning with the outside scanner of the configuration (SCANNER=, default SCAN.EXE):
// the check of files before archiving and after extracting while /T is on, and the menu
// function that checks one archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// The one scan every archive function calls. Nothing happens (0) unless VirusTest is on.
// `spec` names the files (ARJ switches behind it are left out); `subdirectories` scans the
// branch; `searchPath` looks the scanner up (ScannerPath, else its name in the current
// directory, along PATH and in the program directory) instead of running ScannerPath as it
// stands; `askDelete` offers to delete the current archive when a virus was found;
// `insideSourcePath` scans in SourcePath. Returns the scanner's exit code: 0 nothing found (also
// when no scanner was found), 1 a virus, anything else a scanner failure.
std::uint8_t ScanFiles(std::string_view spec, bool subdirectories, bool searchPath, bool askDelete,
                       bool insideSourcePath);

// Menu 6/12: extracts the current archive into a scratch directory, scans it there and removes
// the scratch directory again.
void CheckArchiveForViruses();

// Pieces of the scanner's command line. The file pattern up to its first " -" and "/".
std::string ScanSpecOf(std::string_view spec);
// The options a scanner gets: the SCAN options for a program named SCAN (" /SUB" in front for
// subdirectories, " /D" for the second run that deletes infected files), none for any other.
std::string ScanOptions(std::string_view scannerPath, bool subdirectories, bool deleteInfected);
// The scanner as searched for (see ScanFiles; an empty setting is SCAN.EXE); "" when it is nowhere.
std::string FindScanner();

void BindVirusScanFunctions();

}  // namespace shell
