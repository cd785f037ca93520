// Whether the host itself uses a floppy drive's device, so that it must not be written: the device
// (or a partition of it) is mounted, or the image file backs a loop device.
#pragma once

#include <string>

namespace format {

// Where the host keeps the tables; tests point them at files of their own.
struct HostTables {
  std::string Mounts = "/proc/self/mounts";
  std::string SysBlock = "/sys/block";
  std::string SysDevBlock = "/sys/dev/block";
};

bool DeviceInUse(const std::string& devicePath, const HostTables& tables = {});

}  // namespace format
