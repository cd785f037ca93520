// The ARJ listing parser over captured listings of ARJ 3.10 and ARJ 2.x.
#include <gtest/gtest.h>

#include "archive/arj_listing.h"
#include "archive/directory_reader.h"
#include "archive/dos_time.h"

namespace {

using archive::ArchiveEntry;
using archive::ArjListing;

// Captured from Debian's arj 3.10 ("arj l"), one long name, one garbled stored member.
constexpr const char* kArj310 =
    "ARJ32 v 3.10, Copyright (c) 1998-2004, ARJ Software Russia.\n"
    "\n"
    "Processing archive: t1.arj\n"
    "Archive created: 2026-12-22 04:02:25, modified: 2026-12-22 04:02:25\n"
    "archive comment\n"
    "Filename       Original Compressed Ratio DateTime modified Attributes/GUA BPMGS\n"
    "------------ ---------- ---------- ----- ----------------- -------------- -----\n"
    "a.txt              1200         35 0.029 26-12-22 04:02:25 -rw-r--r-- ---   1  \n"
    "b.dat              8893       8893 1.000 93-12-24 23:59:58 -r--r--r-- ---  +01 \n"
    "a very long name.txt \n"
    "                      2          2 1.000 79-01-02 03:04:06 -rw-r--r-- ---   0  \n"
    "------------ ---------- ---------- -----\n"
    "     3 files      10095       8930 0.885 \n";

// The ARJ 2.x layout: CRC column, DOS attributes, flags, method and garbled mark.
constexpr const char* kArj2 =
    "ARJ 2.41a Copyright (c) 1990-93 Robert K Jung. Jun 09 1993\n"
    "Processing archive: TEST.ARJ\n"
    "Archive date      : 1994-05-06 12:00:00\n"
    "Filename       Original Compressed Ratio DateTime modified CRC-32   AttrBTPMGVX\n"
    "------------ ---------- ---------- ----- ----------------- -------- -----------\n"
    "README.TXT         1234        567 0.459 94-05-06 12:00:00 1A2B3C4D A---B  1   \n"
    "SECRET.DOC       100000      40000 0.400 93-12-24 23:59:58 0BADF00D AS-RB  1G  \n"
    "NEW.DAT              10         10 1.000 05-02-03 04:05:06 DEADBEEF ----B  0   \n"
    "------------ ---------- ---------- -----\n"
    "     3 files     101244      40577 0.401\n";

// One expected entry. All but the last field are compared with the entry itself; garbled is
// compared with archive::EntryEncrypted, which is shared state and not part of the entry.
struct Want {
  const char* name;
  std::int32_t original, compressed;
  std::uint32_t dateTime;
  std::uint8_t attributes, method;
  bool garbled;
};

// Loads the text and draws one entry per item of wants, in order, then checks the end and the
// totals. The same entry object is used for the whole listing, so a field the parser fails to set
// shows up as the previous entry's value.
void ExpectListing(const char* text, const std::vector<Want>& wants) {
  ArjListing listing;
  listing.Load(text);
  ArchiveEntry e;
  std::int64_t original = 0, compressed = 0;
  for (const Want& w : wants) {
    ASSERT_TRUE(listing.Next(e)) << w.name;
    EXPECT_EQ(e.Name, w.name);
    EXPECT_EQ(e.UncompressedSize, w.original) << w.name;
    EXPECT_EQ(e.CompressedSize, w.compressed) << w.name;
    EXPECT_EQ(e.DateTime, w.dateTime) << w.name;
    EXPECT_EQ(e.Attributes, w.attributes) << w.name;
    EXPECT_EQ(e.Method, w.method) << w.name;
    EXPECT_EQ(archive::EntryEncrypted, w.garbled) << w.name;
    original += w.original;
    compressed += w.compressed;
  }
  EXPECT_FALSE(listing.Next(e));
  // The second call checks that the end is lasting: a finished listing must not start over or go
  // on.
  EXPECT_FALSE(listing.Next(e));
  // The expected sums start at zero for this listing, so the totals must not carry over anything
  // from a listing loaded earlier in the same process.
  EXPECT_EQ(archive::TotalUncompressed, original);
  EXPECT_EQ(archive::TotalCompressed, compressed);
}

// Methods are 160 plus the digit in the M column, so 1 gives 161. In b.dat's "+01" the 0 is the
// method and the 1 after it, in the G column, marks it garbled. Its mode without any w adds the
// read-only bit: 0x20 + 0x01 = 0x21. The name on a line of its own is cut to 12 characters, which
// leaves "a very long " with its trailing blank.
TEST(ArjListing, Arj310LayoutWithLongNameAndGarbledMember) {
  ExpectListing(kArj310, {
      {"a.txt", 1200, 35, archive::PackDosDateTime(2026, 12, 22, 4, 2, 25), 0x20, 161, false},
      {"b.dat", 8893, 8893, archive::PackDosDateTime(1993, 12, 24, 23, 59, 58), 0x21, 160, true},
      {"a very long ", 2, 2, archive::PackDosDateTime(2079, 1, 2, 3, 4, 6), 0x20, 160, false},
  });
}

// A blank mode must give 0x20, the same as -rw-r--r--, and must not shift the method column behind
// it. The text also starts right at the column header, with no banner in front.
TEST(ArjListing, Arj310LeavesTheModeBlankForMembersStoredByDosArj) {
  // Captured from arj 3.10 listing an archive that DOS ARJ made.
  ExpectListing(
      "Filename       Original Compressed Ratio DateTime modified Attributes/GUA BPMGS\n"
      "------------ ---------- ---------- ----- ----------------- -------------- -----\n"
      "M26936.TXT         1912        591 0.309 97-07-18 02:41:26                  1  \n"
      "M77281.DAT         1603       1603 1.000 86-07-04 13:28:34                  0  \n"
      "------------ ---------- ---------- -----\n",
      {
          {"M26936.TXT", 1912, 591, archive::PackDosDateTime(1997, 7, 18, 2, 41, 26), 0x20, 161, false},
          {"M77281.DAT", 1603, 1603, archive::PackDosDateTime(1986, 7, 4, 13, 28, 34), 0x20, 160, false},
      });
}

// The attribute letters add up: AS-R is 0x20 + 0x04 + 0x01 = 0x25. Four dashes give 0x00, unlike
// the blank 3.10 mode, which gives 0x20. The B behind them belongs to the next column and adds
// nothing.
TEST(ArjListing, Arj2LayoutWithAttributesAndGarbledMark) {
  ExpectListing(kArj2, {
      {"README.TXT", 1234, 567, archive::PackDosDateTime(1994, 5, 6, 12, 0, 0), 0x20, 161, false},
      {"SECRET.DOC", 100000, 40000, archive::PackDosDateTime(1993, 12, 24, 23, 59, 58), 0x25, 161, true},
      {"NEW.DAT", 10, 10, archive::PackDosDateTime(2005, 2, 3, 4, 5, 6), 0x00, 160, false},
  });
}

TEST(ArjListing, ListingThatEndsEarlyEndsTheEntries) {
  std::string text = kArj310;
  // The name has 20 characters and a blank follows, so 21 keeps both and drops the line break and
  // the numbers.
  text.resize(text.find("a very long name.txt") + 21);  // the long name without its data line
  ArjListing listing;
  listing.Load(text);
  ArchiveEntry e;
  EXPECT_TRUE(listing.Next(e));
  EXPECT_TRUE(listing.Next(e));
  EXPECT_FALSE(listing.Next(e));
  EXPECT_FALSE(listing.Next(e));

  // Loading again into the finished object must replace the old text.
  listing.Load("ARJ: can't open archive\n");  // no header line at all
  EXPECT_FALSE(listing.Next(e));
}

// The century turns at 80: 80 to 99 belong to 19xx, 0 to 79 to 20xx.
TEST(ArjListing, TwoDigitYearsAndTotalsBeyond32Bits) {
  EXPECT_EQ(archive::ListingYear(80), 1980);
  EXPECT_EQ(archive::ListingYear(99), 1999);
  EXPECT_EQ(archive::ListingYear(0), 2000);
  EXPECT_EQ(archive::ListingYear(79), 2079);
  // A header and a short rule are enough to start the entries; no closing rule follows, so the end
  // of the text ends them.
  std::string text = "Filename       Original Compressed Ratio DateTime modified CRC-32   AttrBTPMGVX\n---\n";
  for (int i = 0; i < 3; ++i)
    text += "BIG.DAT      2000000000 2000000000 1.000 94-05-06 12:00:00 1A2B3C4D A---B  0   \n";
  ArjListing listing;
  listing.Load(text);
  ArchiveEntry e;
  while (listing.Next(e)) {
  }
  // Each size fits a signed 32-bit field, but 3 * 2000000000 is more than even an unsigned one can
  // hold.
  EXPECT_EQ(archive::TotalUncompressed, 6000000000LL);
  EXPECT_EQ(archive::CompressionRate(archive::TotalUncompressed, 3000000000LL), 50);
}

}  // namespace
