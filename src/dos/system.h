// System detection. On Linux the DOS version is fixed, EMS, XMS and 4DOS are absent, and the drive
// services answer from the drive table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

void TrueDosVersion(int& major, int& minor);  // 6.22
int DosMajor();
int DosMinor();

bool EmsPresent();
std::uint32_t EmsFreeBytes();
bool XmsPresent();
std::uint32_t XmsLargestFree();      // KB
std::uint16_t XmsAllocate(std::uint32_t kilobytes);  // handle, 0 on failure
void XmsFree(std::uint16_t handle);
// Status of a block move: A5h for a length of 0 or no XMS side, 80h (no driver) otherwise.
std::uint8_t XmsMove(std::uint32_t length, std::uint16_t sourceHandle, std::uint32_t sourceOffset,
                     std::uint16_t targetHandle, std::uint32_t targetOffset);
bool Uses4Dos();

// The letters of the mapped drives; A and B appear only where TROVAM_DRIVES maps them.
std::string DriveLetters();
// DOS device type of a drive (0 = A): a floppy by the size of its device (FloppyDriveType), 5 for
// a fixed disk, 255 for an unmapped letter.
std::uint8_t DriveType(int drive);
bool DriveAIsB();
std::uint8_t CharHeight();
// Port 255 (a file) is always ready; a printer port is ready when the host has a spooler (lpr).
bool PrinterReady(int port);

// Size and free space of a drive in bytes (statvfs), -1 for an invalid drive. A floppy drive
// holds what its format holds: its size is the capacity of its drive type, its free space that
// capacity less what its directory holds (never below 0), whatever the host file system has.
std::int64_t DiskSize(char drive);
std::int64_t DiskFree(char drive);
// The free space where a directory of a drive lies: a host file system mounted below the drive's
// root has its own. -1 when the directory cannot be reached.
std::int64_t DirectoryFree(std::string_view dosDir);

}  // namespace dos
