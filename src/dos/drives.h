// The drive table of the DOS view: which letters map to which host directories, the floppy
// devices, the current drive and the current directory of every drive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DriveMapping {
  char Letter = 0;     // 'A'..'Z'
  std::string Root;    // host directory
  std::string Device;  // floppies only: image file or block device, may be empty
};

// Parses "C=/home/anna;D=/data;A=/media/floppy,/dev/fd0". Items without a letter, without an
// absolute directory or naming a letter twice are skipped.
std::vector<DriveMapping> ParseDriveTable(std::string_view text);

// (Re)reads TROVAM_DRIVES (default C = $HOME, Z = /) and takes the current drive and directory
// from the host working directory. Called on first use; tests call it again after setenv.
void InitDrives();

bool DriveConfigured(char letter);
// A configured drive whose directory exists (a floppy drive counts without a disk).
bool DriveValid(char letter);
bool IsFloppy(char letter);
// Host directory of a drive; empty when the letter is not mapped.
std::string DriveRoot(char letter);
std::string FloppyDevice(char letter);
// The configured letters in alphabetical order.
std::string ConfiguredLetters();

char CurrentDrive();
// Host names of the current directory of a drive below its root.
std::vector<std::string> CurrentParts(char letter);
void SetCurrentParts(char letter, std::vector<std::string> parts);
void SetCurrentDriveLetter(char letter);

}  // namespace dos
