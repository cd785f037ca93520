#include "format/geometry.h"

#include <algorithm>
#include <cstddef>

namespace format {

namespace {

// One 20-byte record per type. Bytes 8-19 are the BPB from sectors per cluster to the low byte of
// sectors per track; the BPB copy takes 14 bytes, so it runs into bytes 0-1 of the next record
// (high byte of sectors per track, low byte of heads). The two bytes after the table serve as
// that continuation for the last type.
//   0 1   2 N  3 spt  4 last  5 spf  6 root  7 media  8 spc  9-10 res  11 fats  12-13 entries
//   14-15 total  16 media  17-18 spf  19 spt
constexpr std::array<std::uint8_t, kTypeCount * 20 + 2> kGeometryTable = {
    0, 0, 2, 9,  39, 2, 7,  0xFD, 2, 1, 0, 2, 112, 0, 0xD0, 0x02, 0xFD, 2, 0, 9,   // 1: 360K
    0, 2, 2, 15, 79, 7, 14, 0xF9, 1, 1, 0, 2, 224, 0, 0x60, 0x09, 0xF9, 7, 0, 15,  // 2: 1.2M
    0, 2, 2, 9,  79, 3, 7,  0xF9, 2, 1, 0, 2, 112, 0, 0xA0, 0x05, 0xF9, 3, 0, 9,   // 3: 720K
    0, 2, 2, 18, 79, 9, 14, 0xF0, 1, 1, 0, 2, 224, 0, 0x40, 0x0B, 0xF0, 9, 0, 18,  // 4: 1.44M
    0, 2};

constexpr int kBpbOffset = 0x0D;
constexpr int kBpbBytes = 14;

struct TypeExtras {
  int GapLength;
  int Dasd;  // 0: ask the drive
  int BadSectorLimit;
};
constexpr std::array<TypeExtras, kTypeCount> kExtras = {{{0x50, 0, 500}, {0x54, 3, 1500}, {0x6C, 4, 1000}, {0x6C, 4, 2000}}};

const std::uint8_t* Record(int type) { return kGeometryTable.data() + static_cast<std::size_t>(type - 1) * 20; }

}  // namespace

bool ValidType(int type) { return type >= 1 && type <= kTypeCount; }

Geometry GeometryOf(int type) {
  const std::uint8_t* r = Record(type);
  const TypeExtras& extras = kExtras[static_cast<std::size_t>(type - 1)];
  return Geometry{r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[14] | r[15] << 8, extras.GapLength, extras.BadSectorLimit};
}

std::int64_t FormatBytes(int type) {
  const Geometry g = GeometryOf(type);
  return static_cast<std::int64_t>(g.LastTrack + 1) * 2 * g.SectorsPerTrack * kSectorBytes;
}

int DataAreaStart(int type) {
  const Geometry g = GeometryOf(type);
  return 1 + 2 * g.SectorsPerFat + g.RootSectors;
}

int DasdValue(int type, int biosDiskType) {
  const int dasd = kExtras[static_cast<std::size_t>(type - 1)].Dasd;
  if (dasd != 0) return dasd;
  return biosDiskType == 1 || biosDiskType == 2 ? biosDiskType : 0;
}

Sector BootSectorFor(int type) {
  Sector sector = BootSectorImage();
  std::copy_n(Record(type) + 8, kBpbBytes, sector.begin() + kBpbOffset);
  return sector;
}

std::vector<std::uint8_t> EmptyFat(int type) {
  std::vector<std::uint8_t> fat(static_cast<std::size_t>(GeometryOf(type).SectorsPerFat) * kSectorBytes, 0);
  fat[0] = static_cast<std::uint8_t>(GeometryOf(type).Media);
  fat[1] = 0xFF;
  fat[2] = 0xFF;
  return fat;
}

// FAT12: entry n lies in the 16-bit word at byte n * 3 / 2; odd entries use its upper 12 bits.
int FatEntry(const std::vector<std::uint8_t>& fat, int cluster) {
  const std::size_t at = static_cast<std::size_t>(cluster) * 3 / 2;
  if (at + 1 >= fat.size()) return 0;
  const int word = fat[at] | fat[at + 1] << 8;
  return cluster % 2 == 0 ? word & 0xFFF : word >> 4;
}

void SetFatEntry(std::vector<std::uint8_t>& fat, int cluster, int value) {
  const std::size_t at = static_cast<std::size_t>(cluster) * 3 / 2;
  if (at + 1 >= fat.size()) return;
  int word = fat[at] | fat[at + 1] << 8;
  word = cluster % 2 == 0 ? (word & 0xF000) | (value & 0xFFF) : (word & 0x000F) | (value & 0xFFF) << 4;
  fat[at] = static_cast<std::uint8_t>(word & 0xFF);
  fat[at + 1] = static_cast<std::uint8_t>(word >> 8);
}

int MarkBadSector(std::vector<std::uint8_t>& fat, int type, int track, int head, int sector) {
  const Geometry g = GeometryOf(type);
  const int absolute = (2 * track + head) * g.SectorsPerTrack + sector - 1;
  // A sector of the system area belongs to no cluster (dividing its negative offset would
  // round towards cluster 2).
  if (absolute < DataAreaStart(type)) return 0;
  const int cluster = (absolute - DataAreaStart(type)) / g.SectorsPerCluster + 2;
  if ((FatEntry(fat, cluster) & kBadCluster) != 0) return 0;
  SetFatEntry(fat, cluster, kBadCluster);
  return g.SectorsPerCluster;
}

namespace {
int Word(const Sector& s, int at) { return s[static_cast<std::size_t>(at)] | s[static_cast<std::size_t>(at) + 1] << 8; }
}  // namespace

int SectorsPerFatOf(const Sector& bootSector) { return Word(bootSector, 0x16); }
int SectorsPerTrackOf(const Sector& bootSector) { return Word(bootSector, 0x18); }

DiskFigures FiguresOf(const Sector& bootSector, const std::vector<std::uint8_t>& fat) {
  const int bytesPerSector = Word(bootSector, 0x0B);
  const int perCluster = bootSector[0x0D];
  const int reserved = Word(bootSector, 0x0E);
  const int fats = bootSector[0x10];
  const int rootEntries = Word(bootSector, 0x11);
  const int total = Word(bootSector, 0x13);
  if (bytesPerSector == 0 || perCluster == 0) return {};
  const int dataStart = reserved + fats * SectorsPerFatOf(bootSector) + (rootEntries * 32 + bytesPerSector - 1) / bytesPerSector;
  if (total <= dataStart) return {};
  const int clusters = (total - dataStart) / perCluster;
  int free = 0;
  for (int cluster = 2; cluster < clusters + 2; ++cluster)
    if (FatEntry(fat, cluster) == 0) ++free;
  const std::int64_t clusterBytes = static_cast<std::int64_t>(perCluster) * bytesPerSector;
  return {clusters * clusterBytes, free * clusterBytes};
}

}  // namespace format
