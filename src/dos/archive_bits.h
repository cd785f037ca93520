// What a backup needs to know of a file's archive bit on a system that never sets one. Nothing
// on Linux sets the bit when a file is written, so a file also counts as changed when it was
// modified after the backup that cleared the bit: that backup keeps its times beside the bit.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// Nanoseconds of the real-time clock.
std::int64_t NowNanoseconds();

// The file system of the host directory keeps extended attributes, so archive bits can be kept.
bool KeepsArchiveBits(const std::string& hostDir);

// The archive bit is set, or the file was written or had its inode changed after the backup that
// cleared the bit. A bit cleared by someone else (Samba, Wine) keeps no times: such a file counts
// as changed, since nothing on Linux would have set the bit again.
bool ChangedSinceBackup(const std::string& hostPath);

// Clears the archive bit after a backup that began listing its files at `listedAt` (keeping the
// other attributes) and keeps the backup's times with it. False when the file system refuses.
bool MarkBackedUp(const std::string& hostPath, std::int64_t listedAt);

}  // namespace dos
