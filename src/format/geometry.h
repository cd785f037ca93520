// The four floppy formats, the boot sector written for them and the FAT image with its bad
// clusters. Pure data and arithmetic: no device, no screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace format {

// Format types: 1 360K, 2 1.2M, 3 720K, 4 1.44M.
inline constexpr int kTypeCount = 4;
bool ValidType(int type);

struct Geometry {
  int SectorSizeCode;   // N of the format address fields (2: 512 bytes)
  int SectorsPerTrack;
  int LastTrack;
  int SectorsPerFat;
  int RootSectors;
  int Media;
  int SectorsPerCluster;
  int TotalSectors;
  int GapLength;        // diskette parameter table, byte 7, for formatting
  int BadSectorLimit;   // greatest number of bad sectors accepted
};
// The geometry of a valid type.
Geometry GeometryOf(int type);
// Bytes of the whole format: (last track + 1) x 2 heads x sectors per track x 512.
std::int64_t FormatBytes(int type);
// First sector of the data area, counted from 0: boot sector, both FATs, root directory.
int DataAreaStart(int type);
// Value for the BIOS service "set DASD type"; a 360K format asks the drive (disk type 1 or 2).
int DasdValue(int type, int biosDiskType);

inline constexpr int kSectorBytes = 512;
using Sector = std::array<std::uint8_t, kSectorBytes>;

// The boot sector image with the BPB of the type: 14 bytes of the geometry record from its
// byte 8 on, at offset 0Dh.
Sector BootSectorFor(int type);
// The boot sector image as the program carries it (the boot code assembled from boot_sector.asm).
const Sector& BootSectorImage();

// One FAT: sectors per FAT x 512 bytes, bytes 0-2 media, FFh, FFh, all clusters free.
std::vector<std::uint8_t> EmptyFat(int type);
// The 12-bit entry of a cluster.
int FatEntry(const std::vector<std::uint8_t>& fat, int cluster);
void SetFatEntry(std::vector<std::uint8_t>& fat, int cluster, int value);

inline constexpr int kBadCluster = 0xFF7;
// Marks the cluster of a sector that failed verification (track, head, sector from 1). Returns
// the sectors newly counted bad: the sectors per cluster when the cluster was not marked yet,
// 0 for a cluster already marked and for a sector of the system area.
int MarkBadSector(std::vector<std::uint8_t>& fat, int type, int track, int head, int sector);

// Size and free space of a FAT12 file system, as DOS counts them: data clusters x cluster bytes,
// and the clusters among them that are free. Zero for a boot sector without a usable BPB.
struct DiskFigures {
  std::int64_t TotalBytes = 0;
  std::int64_t FreeBytes = 0;
};
DiskFigures FiguresOf(const Sector& bootSector, const std::vector<std::uint8_t>& fat);
// Sectors per FAT and sectors per track of a boot sector's BPB (0 when it has none).
int SectorsPerFatOf(const Sector& bootSector);
int SectorsPerTrackOf(const Sector& bootSector);

}  // namespace format
