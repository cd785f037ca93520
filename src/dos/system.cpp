/*
 * Answers questions about the DOS system and its drives. Version and memory answers are constants,
 * while drive answers depend on the drive mapping. Sizes and free space come from three sources in
 * a fixed order: a value set through the test faults, then for a floppy the capacity of its drive
 * type, and otherwise statvfs on the host. Byte counts are 64-bit, with -1 as the failure value of
 * statvfs.
 */
#include "dos/system.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "dos/drives.h"
#include "dos/floppy_device.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/test_faults.h"

namespace dos {

namespace {

bool StatDrive(char drive, struct statvfs& fs) {
  if (!DriveValid(drive)) return false;
  return statvfs(DriveRoot(drive).c_str(), &fs) == 0;
}

// Tries the PATH entries from left to right and stops at the first executable match. For
// "/usr/bin:/bin" the first pass takes "/usr/bin" and leaves "/bin", which has no colon and so is
// the last. Empty entries are skipped, and the default list applies only when PATH is unset, not
// when it is empty.
bool HostProgramOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view list = path == nullptr ? "/usr/bin:/bin" : path;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    if (!dir.empty() && access(JoinHostPath(dir, name).c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return false;
}

std::int64_t FloppyDiskSize(char drive) { return FloppyCapacity(FloppyDriveType(ProbeFloppyDrive(drive))); }

// Bytes of the files below a floppy's directory; links are counted as links, never followed.
std::int64_t FloppyBytesHeld(char drive) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::int64_t total = 0;
  // The error code overloads keep the walk from throwing. An error ends the loop, and the sum so
  // far is returned.
  fs::recursive_directory_iterator it(DriveRoot(drive), fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code sizeError;
    // is_regular_file looks through a link, so the second test is what keeps linked files out of
    // the sum.
    if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError)) {
      const std::uintmax_t size = it->file_size(sizeError);
      if (!sizeError) total += static_cast<std::int64_t>(size);
    }
  }
  return total;
}

}  // namespace

void TrueDosVersion(int& major, int& minor) {
  major = 6;
  minor = 22;
}

int DosMajor() { return 6; }
int DosMinor() { return 22; }

bool EmsPresent() { return false; }
std::uint32_t EmsFreeBytes() { return 0; }
bool XmsPresent() { return false; }
std::uint32_t XmsLargestFree() { return 0; }
std::uint16_t XmsAllocate(std::uint32_t) { return 0; }
void XmsFree(std::uint16_t) {}

std::uint8_t XmsMove(std::uint32_t length, std::uint16_t sourceHandle, std::uint32_t, std::uint16_t targetHandle,
                     std::uint32_t) {
  if (length == 0 || (sourceHandle == 0 && targetHandle == 0)) return 0xA5;
  return 0x80;
}

bool Uses4Dos() { return false; }

// The drives that exist: A and B only where they are mapped, so a single floppy drive is seen.
std::string DriveLetters() { return ConfiguredLetters(); }

std::uint8_t DriveType(int drive) {
  if (drive < 0 || drive > 25) return 255;
  // Drive 2 becomes 'C'; the range check above keeps the result within 'A' to 'Z'.
  const auto letter = static_cast<char>('A' + drive);
  if (!DriveConfigured(letter)) return 255;
  if (!IsFloppy(letter)) return 5;
  return FloppyDriveType(ProbeFloppyDrive(letter));
}

bool DriveAIsB() { return false; }

std::uint8_t CharHeight() { return 16; }

bool PrinterReady(int port) {
  if (port == 255) return true;
  return HostProgramOnPath("lpr");
}

std::int64_t DiskSize(char drive) {
  // A set value of 0 counts too, since only a negative one means that none is set. It never makes
  // an unmapped drive appear to exist.
  if (const std::int64_t faked = faults::DiskBytes(drive); faked >= 0 && DriveConfigured(drive)) return faked;
  if (IsFloppy(drive)) return FloppyDiskSize(drive);
  struct statvfs fs{};
  if (!StatDrive(drive, fs)) return -1;
  return static_cast<std::int64_t>(fs.f_blocks) * static_cast<std::int64_t>(fs.f_frsize);
}

std::int64_t DiskFree(char drive) {
  if (const std::int64_t faked = faults::FreeBytes(drive); faked >= 0 && DriveConfigured(drive)) return faked;
  // The host directory can hold more than the floppy would: with a capacity of 1000 bytes and 1200
  // held, the answer is 0, not -200.
  if (IsFloppy(drive)) return std::max<std::int64_t>(0, FloppyDiskSize(drive) - FloppyBytesHeld(drive));
  struct statvfs fs{};
  if (!StatDrive(drive, fs)) return -1;
  // f_bavail leaves out the blocks reserved for privileged users, so size less free space can
  // exceed the bytes really in use.
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

std::int64_t DirectoryFree(std::string_view dosDir) {
  const char drive = DriveOf(dosDir);
  if (faults::FreeBytes(drive) >= 0 || IsFloppy(drive)) return DiskFree(drive);
  const std::string host = HostPathOf(dosDir);
  struct statvfs fs{};
  if (host.empty() || statvfs(host.c_str(), &fs) != 0) return -1;
  return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
}

}  // namespace dos
