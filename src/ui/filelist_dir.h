// What the file list window needs from the DOS view, in one thin place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui::filelist_dir {

struct FoundEntry {
  std::string Name;  // DOS name (alias where the host name is no 8.3 name)
  std::uint8_t Attr = 0;
  std::uint64_t Size = 0;
  std::uint32_t Time = 0;  // DOS packed date and time
};

// Current directory of the process in DOS form ("C:\WORK"); false when it cannot be read.
bool CurrentDirectory(std::string& dir);
// Current directory of one drive ("D:\DATA"); false for an invalid drive.
bool CurrentDirOfDrive(char letter, std::string& dir);
// The drive is valid and, for a floppy, ready.
bool DriveAnswers(char letter);
// The directory can be entered.
bool DirectoryExists(const std::string& dosDir);
// DOS find-first/next over dosDir + mask with the search attribute; false when the directory
// cannot be read.
bool FindEntries(const std::string& dosDir, const std::string& mask, std::uint8_t attr,
                 std::vector<FoundEntry>& out);
// Changes the current drive and directory of the process.
bool ChangeDirectory(const std::string& dosDir);

}  // namespace ui::filelist_dir
