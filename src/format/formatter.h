// The formatter's two disk operations, full format and quick erase, with their progress window
// and the disk-error box.
#pragma once

#include <cstdint>
#include <string>

#include "format/floppy_disk.h"

namespace format {

// The program's own codes beside the BIOS status codes.
inline constexpr std::uint8_t kErrorMediaType = 0xFB;
inline constexpr std::uint8_t kErrorTooManyBad = 0xFC;
inline constexpr std::uint8_t kErrorDisk = 0xFD;
inline constexpr std::uint8_t kErrorType = 0xFE;
inline constexpr std::uint8_t kErrorDrive = 0xFF;

// The message of a code, without the "!".
std::string DiskErrorText(std::uint8_t code);
// Shows the disk-error box. With the choice, true when the user asks for new tries ("N").
bool DiskErrorBox(std::uint8_t code, bool withChoice);

// Formats every track of the type (0 = A:, 1 = B:), verifying and marking bad sectors when asked,
// then writes boot sector, FATs and root directory; the summary shows the new file system.
bool FullFormat(FloppyDisk& disk, int drive, int type, bool verify, bool summary);
// Rewrites boot sector, empty FATs and root directory of a formatted disk.
bool QuickErase(FloppyDisk& disk, int drive, int type);

}  // namespace format
