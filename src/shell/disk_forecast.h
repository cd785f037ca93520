// Menu entry 3/6: how many floppy disks a backup of a drive, or of its files of some types, would
// take at four compression rates. Nothing is archived.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace shell::backup {

// Usable bytes of the four floppy formats: 360k, 720k, 1200k, 1440k.
inline constexpr std::array<std::int64_t, 4> kFloppyCapacities = {362496, 730112, 1213952, 1457664};
// The rates shown (" 0", "30", "50", "70" per cent) as the share of the bytes that remains.
inline constexpr std::array<int, 4> kRemainingPercent = {100, 70, 50, 30};

// Disks per rate (rows) and format (columns), rounded to whole disks. A count below one shows one
// when there is something to archive; none is ever negative.
using DiskCountTable = std::array<std::array<long long, 4>, 4>;
DiskCountTable DiskCounts(std::int64_t bytes, bool nonEmpty);

// The byte total of GROESSE.DAT (a host path): 4 bytes signed or 8 bytes, little-endian. Nothing
// for a missing file or one of another length.
std::optional<std::int64_t> ReadTotalFile(const std::string& hostPath);

// The bytes a finder's exit code stands for when it left no GROESSE.DAT: whole megabytes, and
// 255 for less than one megabyte, counted as one.
std::int64_t BytesOfFinderCode(int exitCode);

void DiskCountForecast();

}  // namespace shell::backup
