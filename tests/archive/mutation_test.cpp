// Thousands of truncated and mutated archives through the reader: no read outside a buffer
// (the sanitizers watch), no endless listing.
#include <gtest/gtest.h>

#include <random>

#include "archive/directory_reader.h"
#include "fixtures.h"

namespace {

struct Seed {
  const char* name;
  fixtures::Bytes bytes;
};

// Entries returned for one file; a bound far above any real count shows a runaway listing.
int CountEntries(const char* name, const fixtures::Bytes& bytes) {
  int n = 0;
  if (archive::OpenArchiveBuffer(name, bytes)) {
    archive::ArchiveEntry e;
    while (n < 100000 && archive::ReadNextEntry(e)) ++n;
  }
  archive::CloseArchiveDirectory();
  return n;
}

TEST(ArchiveMutation, DamagedFilesEndTheirListings) {
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  std::vector<Seed> seeds = {{"A.ZOO", fixtures::Zoo()},      {"A.DWC", fixtures::Dwc(3, 0)}, {"A.MD", fixtures::Md()},
                             {"A.LBR", fixtures::Lbr()},      {"A.HYP", fixtures::Hyp()},     {"A.PAK", fixtures::Pak()}};
  // LZH of every header level, with directory, link, name and permission headers.
  fixtures::LzhMember levels[4];
  for (int level = 0; level < 4; ++level) {
    levels[level].level = level;
    levels[level].name = level <= 1 ? "dir\\file.txt" : "";
    levels[level].data = "data of the member";
    levels[level].os = 'U';
    if (level >= 1) levels[level].ext = {{1, "named.txt"}, {2, std::string("a\xFF") + "b"}, {0x50, "\xA4\x81"}};
  }
  seeds.push_back({"A.LZH", fixtures::Lzh({levels[0], levels[1], levels[2], levels[3]})});
  std::mt19937 rng(19940506);
  for (const Seed& seed : seeds) {
    for (std::size_t cut = 0; cut <= seed.bytes.size(); ++cut) {
      fixtures::Bytes b(seed.bytes.begin(), seed.bytes.begin() + static_cast<long>(cut));
      EXPECT_LT(CountEntries(seed.name, b), 100000) << seed.name << " cut " << cut;
    }
    for (int round = 0; round < 3000; ++round) {
      fixtures::Bytes b = seed.bytes;
      const int flips = 1 + static_cast<int>(rng() % 8);
      for (int k = 0; k < flips; ++k) {
        const std::size_t at = rng() % b.size();
        b[at] = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0xFF : rng());
      }
      EXPECT_LT(CountEntries(seed.name, b), 100000) << seed.name << " round " << round;
    }
  }
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
}

}  // namespace
