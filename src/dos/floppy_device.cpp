/*
 * Classifies what backs a floppy drive and turns its size into a DOS drive type and a usable
 * capacity. A drive letter leads to a host path, the path to a FloppyDeviceInfo by way of stat,
 * and that record to the type. Nothing is cached, so each probe sees the device as it is then.
 */
#include "dos/floppy_device.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives.h"

namespace dos {

namespace {

bool IsDirectory(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "a.img" gives ".", "/a.img" gives "/", and "/img/a.img" gives "/img".
std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing path under /dev is a device that is not plugged in, never an image to create.
bool UnderDev(const std::string& path) { return path == "/dev" || path.starts_with("/dev/"); }

FloppyDeviceInfo ProbeBlockDevice(FloppyDeviceInfo info) {
  const int fd = open(info.Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    info.Kind = FloppyDeviceKind::NotReady;
    return info;
  }
  std::uint64_t bytes = 0;
  const bool sized = ioctl(fd, BLKGETSIZE64, &bytes) == 0;
  close(fd);
  // The open can succeed without a medium, so a failed or zero size query also counts as not
  // ready.
  info.Kind = sized && bytes > 0 ? FloppyDeviceKind::BlockDevice : FloppyDeviceKind::NotReady;
  info.Size = static_cast<std::int64_t>(bytes);
  return info;
}

}  // namespace

FloppyDeviceInfo ProbeFloppyDevice(const std::string& hostPath) {
  FloppyDeviceInfo info;
  info.Path = hostPath;
  if (hostPath.empty()) return info;
  struct stat st{};
  if (stat(hostPath.c_str(), &st) != 0) {
    // errno is tested first because the stat in IsDirectory may overwrite it. Only ENOENT allows a
    // new image; a refused permission, for example, gives NotReady.
    const bool creatable = errno == ENOENT && !UnderDev(hostPath) && IsDirectory(ParentOf(hostPath));
    info.Kind = creatable ? FloppyDeviceKind::NewImage : FloppyDeviceKind::NotReady;
    return info;
  }
  if (S_ISBLK(st.st_mode)) return ProbeBlockDevice(info);
  if (!S_ISREG(st.st_mode)) {
    info.Kind = FloppyDeviceKind::Unusable;
    return info;
  }
  info.Size = static_cast<std::int64_t>(st.st_size);
  info.Kind = info.Size == 0 ? FloppyDeviceKind::NewImage : FloppyDeviceKind::Image;
  return info;
}

FloppyDeviceInfo ProbeFloppyDrive(char letter) {
  if (!IsFloppy(letter)) return {};
  return ProbeFloppyDevice(FloppyDevice(letter));
}

bool IsFloppyFormatSize(std::int64_t size) {
  return size == 368640 || size == 737280 || size == 1228800 || size == 1474560;
}

std::uint8_t FloppyDriveType(const FloppyDeviceInfo& info) {
  switch (info.Kind) {
    case FloppyDeviceKind::None:
    case FloppyDeviceKind::NewImage:
    case FloppyDeviceKind::NotReady:
      return 7;
    case FloppyDeviceKind::Unusable:
      return 255;
    case FloppyDeviceKind::Image:
    case FloppyDeviceKind::BlockDevice:
      break;
  }
  // Sizes must match exactly: 1,228,800 bytes give 1, one byte more gives 255.
  switch (info.Size) {
    case 368640: return 0;
    case 1228800: return 1;
    case 737280: return 2;
    case 1474560: return 7;
    case 2949120: return 9;
    default: return 255;
  }
}

// The raw size less boot sector, FATs and root directory: for type 7, 1,474,560 - 16,896 (33
// sectors of 512 bytes) = 1,457,664.
std::int64_t FloppyCapacity(std::uint8_t driveType) {
  switch (driveType) {
    case 0: return 362496;
    case 2: return 730112;
    case 1: return 1213952;
    case 7: return 1457664;
    case 9: return 2931712;
    default: return 0;
  }
}

}  // namespace dos
