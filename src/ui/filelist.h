// The file list window: pick one file (SelectFile) or one directory (ChooseDirectory) from a
// framed list of a directory's entries, read through the DOS view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

struct FileWindowSettingsRecord {
  int WinColumn = 0;                 // 0 or above 80: centred
  int WinRow = 0;                    // 0 or beyond ScreenLines - 2: row 5
  int ListRows = 0;                  // 1-23, anything else 8
  std::uint8_t SearchAttr = 0x31;    // DOS search attribute
  int FileWinStyle = 1;              // frame style; 5-9 add a shadow
  int FrameFg = 7, FrameBg = 1;      // frame, status area and path line
  int HeadingFg = 14;                // key names and titles
  int ListFg = 15, ListBg = 0;       // file entries and the list area
  int DirFg = 14, DirBg = 0;         // directory entries
  int BarFg = 0, BarBg = 3;          // highlighted entry
  bool DetailView = true;            // else the five-column grid
  bool StatusArea = true;
  bool RestoreScreen = true;
  bool HelpKey = true;
  bool ViewKey = true;
  bool ZoomKey = true;
  int ZoomBottom = 23;
  bool SortKeys = true;
  int SortMode = 1;                  // 1 DOS, 2 name, 3 extension, 4 size, 5 time
  int Ascending = 1;                 // 1 ascending, anything else descending
  bool DirKeys = true;               // Alt-C, Alt-B; directories listed first
  bool DirResult = false;            // Enter on a directory returns it
  bool TypeKeys = true;              // typing opens the name prompt
};

// What the next call uses; callers change single fields around a call.
extern FileWindowSettingsRecord FileWindowSettings;
// What ChooseDirectory loads back afterwards; the shell puts the colour file's colours here.
extern FileWindowSettingsRecord FileWindowDefaults;

// The built-in defaults for a colour or monochrome screen.
FileWindowSettingsRecord BuiltInFileWindowSettings(bool colourScreen);
// The directory preset over the given defaults.
FileWindowSettingsRecord DirectoryPreset(const FileWindowSettingsRecord& defaults);

// Result codes.
inline constexpr int kFileChosen = 0;
inline constexpr int kFileEsc = 1;
inline constexpr int kFileNoMemory = 2;
inline constexpr int kFileNoneTyped = 3;
inline constexpr int kFileRoot = 4;
inline constexpr int kFileDirChosen = 5;
inline constexpr int kFileNotReady = 6;
inline constexpr int kFileFloppyEmpty = 7;
inline constexpr int kFileNoCurrentDir = 99;

// Shows the window on a file pattern (a mask, a directory ending in "\", a drive, or a path with
// a mask) and returns the chosen name with its result code.
std::string SelectFile(std::string_view pattern, int& code);

// Lets the user choose a directory, which becomes the current directory of the process.
// Codes 1, 2, 3, 6 and 99 mean that nothing was chosen. Returns the chosen directory.
std::string ChooseDirectory(int& code);

// Sounds the tone of a failed change of directory (800 Hz, 200 ms). Default: nothing.
extern std::function<void(int hz, int ms)> FileListToneHook;

}  // namespace ui
