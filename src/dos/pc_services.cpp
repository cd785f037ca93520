/*
 * Gives fixed negative answers without probing anything; font loading follows the display check.
 */
#include "dos/pc_services.h"

namespace dos {

WindowsInfo DetectWindows() { return {}; }

bool IsRamDiskDrive(int) { return false; }

bool HasEgaOrVga() { return false; }

bool LoadScreenFont(std::string_view) { return HasEgaOrVga(); }

}  // namespace dos
