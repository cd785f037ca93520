// spb, the floppy formatter "Spurblitz": its command line, its boxes and its three modes
// (delete the files, erase quickly, format).
#pragma once

#include <string>
#include <vector>

namespace format {

struct SpbOptions {
  char Drive = 'A';
  bool Delete = false;     // "D": delete all files and directories of a readable disk
  bool Format360 = false;  // "4"
  bool Format720 = false;  // "7"
  bool Full = false;       // "K": full format even of a readable disk
  bool Verify = false;     // "P": verify the tracks and mark bad sectors
};

enum class CommandLine { Run, Usage, WrongDrive };
// Arguments in CP437: the drive first, then up to four option words.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, SpbOptions& options);

// Format type of a drive (0 = A:) from its DOS device type, or the type the options ask for; a
// value outside 1-4 is no floppy this program knows.
int FormatTypeFor(int drive, const SpbOptions& options);

// Runs the program; the exit code, always 0.
int RunSpb(const std::vector<std::string>& arguments);

}  // namespace format
