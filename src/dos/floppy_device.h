// What stands behind a floppy drive: the device named after the comma in TROVAM_DRIVES, an image
// file or a block device. Its real size says which drive it is.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

enum class FloppyDeviceKind {
  None,         // the drive names no device: only its directory exists
  NewImage,     // an image file that does not exist yet (in an existing directory) or is empty
  Image,        // an image file with contents
  BlockDevice,  // a block device with a medium
  NotReady,     // a block device that is missing or has no medium
  Unusable      // a directory, a character device, or a path that cannot be looked at
};

struct FloppyDeviceInfo {
  FloppyDeviceKind Kind = FloppyDeviceKind::None;
  std::string Path;       // host path of the device
  std::int64_t Size = 0;  // bytes (Image, BlockDevice)
};

FloppyDeviceInfo ProbeFloppyDevice(const std::string& hostPath);
// The device of floppy drive A or B; Kind None for other letters and drives without device.
FloppyDeviceInfo ProbeFloppyDrive(char letter);

// The four floppy formats by their size in bytes: 368,640, 737,280, 1,228,800, 1,474,560.
bool IsFloppyFormatSize(std::int64_t size);
// DOS device type of a floppy drive from its device: 0 360 KB, 1 1.2 MB, 2 720 KB, 7 1.44 MB,
// 9 2.88 MB; 7 for a drive without device, without medium or with a new image; 255 when the
// device is of no floppy size.
std::uint8_t FloppyDriveType(const FloppyDeviceInfo& info);
// Usable bytes of a freshly formatted disk of a drive type: 362,496 (360K), 730,112 (720K),
// 1,213,952 (1.2M), 1,457,664 (1.44M), 2,931,712 (2.88M); 0 for a type that is no floppy format.
std::int64_t FloppyCapacity(std::uint8_t driveType);

}  // namespace dos
