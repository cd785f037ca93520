// The formats, the boot sector image, FAT12 packing and the bad-cluster marks.
#include <gtest/gtest.h>

#include <string>

#include "format/geometry.h"

namespace {

using format::Sector;

// The length is passed along, so zero bytes inside the range are kept and compared.
std::string Bytes(const Sector& s, int from, int count) {
  return std::string(reinterpret_cast<const char*>(s.data()) + from, static_cast<std::size_t>(count));
}
// Words are stored low byte first. The shift binds tighter than the |, so the high byte moves up
// before the two are joined.
int Word(const Sector& s, int at) { return s[static_cast<std::size_t>(at)] | s[static_cast<std::size_t>(at) + 1] << 8; }

TEST(BootSectorImage, BytesAroundTheBootCodeAreAsLaidOut) {
  const Sector& image = format::BootSectorImage();
  // EB 27 is a short jump counted from the byte behind it: 2 + 27h = 29h, where the boot code
  // begins.
  EXPECT_EQ(Bytes(image, 0, 3), "\xEB\x27\x90");
  EXPECT_EQ(Bytes(image, 3, 8), "<ZK> 5.0");
  EXPECT_EQ(Word(image, 0x0B), 512);
  EXPECT_EQ(image[0x1B], 0);           // heads, high byte
  EXPECT_EQ(Word(image, 0x1C), 0);     // hidden sectors
  EXPECT_EQ(Bytes(image, 0x1E, 11), std::string("\xDF\0\0\0\x12\0\0\0\0\x01\0", 11));
  // From here on the pieces adjoin without a gap: 1A5h + 27 = 1C0h, 1C0h + 37 = 1E5h, 1E5h + 11 =
  // 1F0h and 1F0h + 11 = 1FBh. A text of another length would shift what follows it.
  EXPECT_EQ(Bytes(image, 0x1A5, 27), "Booten von Festplatte ...\r\n");
  // The literal is split behind \x81 because the c of "cken" would count as a hex digit.
  EXPECT_EQ(Bytes(image, 0x1C0, 37), "Fehler beim Booten - Taste dr\x81""cken\a\r\n");
  EXPECT_EQ(Bytes(image, 0x1E5, 11), "IO      SYS");
  EXPECT_EQ(Bytes(image, 0x1F0, 11), "IBMBIO  COM");
  EXPECT_EQ(Bytes(image, 0x1FB, 3), std::string(3, '\0'));  // two zero bytes, the boot-drive marker
  EXPECT_EQ(Bytes(image, 0x1FE, 2), "\x55\xAA");
  // The boot code starts right behind the parameters and stays inside 29h..1A4h.
  EXPECT_EQ(image[0x29], 0xFA);  // cli
}

TEST(BootSectorImage, CarriesTheBpbOfEachFormat) {
  const struct {
    int type, perCluster, rootEntries, total, media, perFat, perTrack;
  } cases[] = {{1, 2, 112, 720, 0xFD, 2, 9}, {2, 1, 224, 2400, 0xF9, 7, 15}, {3, 2, 112, 1440, 0xF9, 3, 9}, {4, 1, 224, 2880, 0xF0, 9, 18}};
  for (const auto& c : cases) {
    const Sector boot = format::BootSectorFor(c.type);
    EXPECT_EQ(boot[0x0D], c.perCluster) << c.type;
    EXPECT_EQ(Word(boot, 0x0E), 1) << c.type;
    EXPECT_EQ(boot[0x10], 2) << c.type;
    EXPECT_EQ(Word(boot, 0x11), c.rootEntries) << c.type;
    EXPECT_EQ(Word(boot, 0x13), c.total) << c.type;
    EXPECT_EQ(boot[0x15], c.media) << c.type;
    EXPECT_EQ(Word(boot, 0x16), c.perFat) << c.type;
    EXPECT_EQ(Word(boot, 0x18), c.perTrack) << c.type;
    EXPECT_EQ(Word(boot, 0x1A), 2) << c.type;  // heads
    // The formats differ in the parameters before 1Bh; from there to the end the sector must equal
    // the common image.
    EXPECT_EQ(Bytes(boot, 0x1B, 512 - 0x1B), Bytes(format::BootSectorImage(), 0x1B, 512 - 0x1B));
    EXPECT_EQ(format::FormatBytes(c.type), static_cast<std::int64_t>(c.total) * 512);
  }
}

TEST(Geometry, PerTypeValues) {
  // The data area follows the boot sector, two FATs and the root directory with 32 bytes an entry.
  // Type 1: 1 + 2 x 2 + 112 x 32 / 512 = 12. Type 4: 1 + 2 x 9 + 14 = 33.
  EXPECT_EQ(format::DataAreaStart(1), 12);
  EXPECT_EQ(format::DataAreaStart(4), 33);
  EXPECT_EQ(format::GeometryOf(1).GapLength, 0x50);
  EXPECT_EQ(format::GeometryOf(2).GapLength, 0x54);
  EXPECT_EQ(format::GeometryOf(4).BadSectorLimit, 2000);
  EXPECT_EQ(format::GeometryOf(1).LastTrack, 39);
  EXPECT_EQ(format::DasdValue(1, 1), 1);
  EXPECT_EQ(format::DasdValue(1, 2), 2);
  EXPECT_EQ(format::DasdValue(1, 0), 0);  // "Ungültiger Mediumtyp"
  EXPECT_EQ(format::DasdValue(2, 2), 3);
  EXPECT_EQ(format::DasdValue(3, 1), 4);
  // 0 and 5 lie just outside the types 1 to 4.
  EXPECT_FALSE(format::ValidType(0));
  EXPECT_FALSE(format::ValidType(5));
}

TEST(Fat, TwelveBitPackingKeepsTheNeighbours) {
  std::vector<std::uint8_t> fat = format::EmptyFat(3);
  // This 3 is the number of sectors in one FAT of type 3, not the type itself.
  ASSERT_EQ(fat.size(), 3u * 512);
  EXPECT_EQ(fat[0], 0xF9);
  EXPECT_EQ(fat[1], 0xFF);
  EXPECT_EQ(fat[2], 0xFF);
  format::SetFatEntry(fat, 2, 0xABC);
  format::SetFatEntry(fat, 3, 0x123);
  // Two entries share three bytes, and entry 2 begins at byte 2 x 3 / 2 = 3. ABCh puts BCh there
  // and Ah into the low half of byte 4. 123h puts 3h into the high half, giving 3Ah, and 12h into
  // byte 5. Writing one entry must keep the other's half.
  EXPECT_EQ(fat[3], 0xBC);
  EXPECT_EQ(fat[4], 0x3A);
  EXPECT_EQ(fat[5], 0x12);
  EXPECT_EQ(format::FatEntry(fat, 2), 0xABC);
  EXPECT_EQ(format::FatEntry(fat, 3), 0x123);
  EXPECT_EQ(format::FatEntry(fat, 0), 0xFF9);
}

TEST(Fat, BadSectorsMarkWholeClusters) {
  std::vector<std::uint8_t> fat = format::EmptyFat(3);  // 720K: 2 sectors per cluster, data from 14
  // Track 1, head 0, sector 1 is sector 18: cluster (18 - 14) / 2 + 2 = 4.
  EXPECT_EQ(format::MarkBadSector(fat, 3, 1, 0, 1), 2);
  EXPECT_EQ(format::FatEntry(fat, 4), 0xFF7);
  EXPECT_EQ(format::MarkBadSector(fat, 3, 1, 0, 2), 0);  // sector 19: cluster 4 is marked already
  EXPECT_EQ(format::MarkBadSector(fat, 3, 1, 0, 3), 2);  // sector 20: cluster 5
  EXPECT_EQ(format::FatEntry(fat, 5), 0xFF7);
  EXPECT_EQ(format::FatEntry(fat, 3), 0);
  EXPECT_EQ(format::FatEntry(fat, 6), 0);
  // The system area (sectors 0..13) belongs to no cluster.
  const std::vector<std::uint8_t> before = fat;
  // Head 1 of track 0 begins at sector 9, so its sector 4 is 9 + 3 = 12.
  EXPECT_EQ(format::MarkBadSector(fat, 3, 0, 1, 4), 0);  // sector 12
  EXPECT_EQ(format::MarkBadSector(fat, 3, 0, 1, 5), 0);  // sector 13
  EXPECT_EQ(fat, before);
}

TEST(Fat, FiguresOfTheFileSystem) {
  const struct {
    int type;
    // The total covers the data area alone. For type 3 that is (1440 - 14) x 512 = 730112 bytes.
    std::int64_t total;
  } cases[] = {{1, 362496}, {2, 1213952}, {3, 730112}, {4, 1457664}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> fat = format::EmptyFat(c.type);
    const format::DiskFigures empty = format::FiguresOf(format::BootSectorFor(c.type), fat);
    EXPECT_EQ(empty.TotalBytes, c.total) << c.type;
    EXPECT_EQ(empty.FreeBytes, c.total) << c.type;
    // Cluster 2 is the first of the data area, and marking it takes one cluster from the free
    // bytes.
    format::SetFatEntry(fat, 2, format::kBadCluster);
    const format::DiskFigures marked = format::FiguresOf(format::BootSectorFor(c.type), fat);
    EXPECT_EQ(marked.FreeBytes, c.total - format::GeometryOf(c.type).SectorsPerCluster * 512) << c.type;
  }
  // An all-zero boot sector has 0 sectors per cluster; the figures must come back as 0 instead of
  // dividing by it.
  EXPECT_EQ(format::FiguresOf(Sector{}, {}).TotalBytes, 0);
}

}  // namespace
