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
// One DOS search of a directory: a mask and a search attribute. A search attribute of exactly
// 10h finds only entries whose attribute is exactly 10h.
struct SearchPass {
  std::string Mask;
  std::uint8_t Attr = 0;
};

// DOS find-first/next over dosDir with each pass in turn, the entries of all passes in `out`;
// the directory is read once for all of them. False when it cannot be read.
bool FindEntries(const std::string& dosDir, const std::vector<SearchPass>& passes, std::vector<FoundEntry>& out);
// Changes the current drive and directory of the process.
bool ChangeDirectory(const std::string& dosDir);

}  // namespace ui::filelist_dir
