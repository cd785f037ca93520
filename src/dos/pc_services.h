// Services of a DOS PC that Linux does not have: Windows' enhanced mode, the EMS RAM-disk
// driver, the EGA/VGA font loader. They answer "not present", so the callers take the paths
// they have for a PC without them.
#pragma once

#include <string_view>

namespace dos {

struct WindowsInfo {
  bool EnhancedMode = false;
  int Major = 0;
  int Minor = 0;
};

// Windows running in enhanced mode, with its version: never on Linux.
WindowsInfo DetectWindows();
// Drive `drive` (1 = A) is the EMS RAM disk of the package's driver: never on Linux.
bool IsRamDiskDrive(int drive);
// An EGA or VGA whose character set can be loaded: a terminal has none.
bool HasEgaOrVga();
// Loads a screen font file (256 character patterns); false when it cannot be loaded, which on
// a terminal is always.
bool LoadScreenFont(std::string_view path);

}  // namespace dos
