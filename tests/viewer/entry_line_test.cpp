// The member and totals lines: field widths, the aligned dots, signed rates and method names.
#include <gtest/gtest.h>

#include "text/cp437.h"
#include "viewer/entry_line.h"

namespace {

using archive::ArchiveEntry;
using namespace text::literals;

// Puts year - 1980 from bit 9, the month from bit 5 and the day from bit 0, then moves the date to
// the upper 16 bits: 6 May 1994 is 14 * 512 + 5 * 32 + 6 = 1CA6h, so 1CA60000h. Years start at
// 1980.
constexpr std::uint32_t DosDate(int year, int month, int day) {
  return static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day) << 16;
}

// Takes 32-bit sizes; a test that needs larger ones sets the fields afterwards.
ArchiveEntry Entry(std::string name, std::int32_t uncompressed, std::int32_t compressed, std::uint8_t method,
                   std::uint32_t dateTime = DosDate(1994, 5, 6)) {
  ArchiveEntry e;
  e.Name = std::move(name);
  e.UncompressedSize = uncompressed;
  e.CompressedSize = compressed;
  e.Method = method;
  // 6000h is 12 << 11, noon in DOS time, and lies in the lower word, clear of the date.
  e.DateTime = dateTime | 0x6000;  // a time of day, which the line does not show
  return e;
}

// The name column is 13 wide. The part before the dot is padded to 8, or to what the extension
// leaves: 13 - 6 = 7 for Advice.class, 13 - 11 = 2 for a.verylongex.
TEST(ViewerEntryLine, NameKeepsItsDotInColumnNine) {
  EXPECT_EQ(viewer::FormatName("AB.TXT"), "AB      .TXT ");
  EXPECT_EQ(viewer::FormatName("ABCDEFGH.ZIP"), "ABCDEFGH.ZIP ");
  EXPECT_EQ(viewer::FormatName("README"), "README       ");
  EXPECT_EQ(viewer::FormatName("X.C"), "X       .C   ");
  // Longer extensions move the dot left rather than the columns after the name.
  EXPECT_EQ(viewer::FormatName("Advice.class"), "Advice .class");
  EXPECT_EQ(viewer::FormatName("a.verylongex"), "a .verylongex");
  EXPECT_EQ(viewer::FormatName("Mixed.Text"), "Mixed   .Text");
  // The whole line keeps its 70 columns: the date, sizes and method stay where they are.
  ArchiveEntry e;
  e.Name = "Advice.class";
  e.Method = 58;
  EXPECT_EQ(viewer::FormatEntryLine(e).size(), 70u);
  EXPECT_EQ(viewer::FormatEntryLine(e).substr(0, 16), "Advice .class   ");
}

struct LineCase {
  const char* what;
  ArchiveEntry entry;
  const char* expected;
};

// The rate is 100 minus compressed * 100 / uncompressed, with the quotient cut to a whole number
// first: 3 to 4 gives 100 - 133 = -33. Each size has a blank and 9 places; a tenth digit lengthens
// the line rather than using up the blank.
TEST(ViewerEntryLine, FieldsStandInTheirColumns) {
  //                     name         sep dd. mm. yy uncompressed compressed  rate%  method (16)
  const LineCase cases[] = {
      {"deflated", Entry("AB.TXT", 1000, 250, 58),
       "AB      .TXT     6. 5. 94      1000       250      75%        Deflated"},
      {"grown member shows a negative rate", Entry("GROWN.BIN", 100, 150, 50, DosDate(2001, 12, 24)),
       "GROWN   .BIN    24.12. 01       100       150     -50%          Stored"},
      {"rates are truncated like integer division", Entry("THIRD", 3, 4, 50),
       "THIRD            6. 5. 94         3         4     -33%          Stored"},
      {"empty member has rate 0", Entry("EMPTY.DAT", 0, 0, 58),
       "EMPTY   .DAT     6. 5. 94         0         0       0%        Deflated"},
      {"year 2026 shows two digits", Entry("NEW.TXT", 10, 5, 207, DosDate(2026, 1, 31)),
       "NEW     .TXT    31. 1. 26        10         5      50%       LZH -lh5-"},
      {"year 2000", Entry("Y2K.TXT", 10, 5, 161, DosDate(2000, 2, 29)),
       "Y2K     .TXT    29. 2. 00        10         5      50%           ARJ-1"},
      {"code no reader produces", Entry("ODD.DAT", 10, 10, 12),
       "ODD     .DAT     6. 5. 94        10        10       0%       -- ??? --"},
      {"large sizes do not overflow the rate", Entry("BIG.ISO", 2000000000, 1000000000, 58),
       "BIG     .ISO     6. 5. 94 2000000000 1000000000      50%        Deflated"},
      {"the largest size of nine digits", Entry("NINE.ISO", 999999999, 999999999, 50),
       "NINE    .ISO     6. 5. 94 999999999 999999999       0%          Stored"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(viewer::FormatEntryLine(c.entry), c.expected) << c.what;
}

// ZIP64 members beyond 4 GB: every size stays a word of its own.
TEST(ViewerEntryLine, SizesOfManyGigabytesStandApart) {
  ArchiveEntry e = Entry("HUGE.IMG", 0, 0, 58);
  e.UncompressedSize = 12345678901;
  e.CompressedSize = 5000000000;
  // 5000000000 * 100 / 12345678901 is about 40.5, cut to 40, so the rate is 60.
  EXPECT_EQ(viewer::FormatEntryLine(e), "HUGE    .IMG     6. 5. 94 12345678901 5000000000      60%        Deflated");
}

TEST(ViewerEntryLine, LineIsSeventyColumnsWide) {
  EXPECT_EQ(viewer::FormatEntryLine(Entry("A.B", 1, 1, 2)).size(), 70u);
}

// Method 99 marks the end record: as a member, sizes 10 and 1 would give a rate of 90. The method
// field starts at offset 70 - 16 = 54.
TEST(ViewerEntryLine, ZipEndRecordHasRateZeroAndNoMethodName) {
  ArchiveEntry end = Entry("", 0, 0, 99);
  end.UncompressedSize = 10;
  end.CompressedSize = 1;
  EXPECT_EQ(viewer::EntryRate(end), 0);
  EXPECT_EQ(viewer::FormatEntryLine(end).substr(54), "                ");
}

TEST(ViewerEntryLine, TotalsInPlainDecimal) {
  // 2226584 * 100 / 4952850 is cut to 44, which gives 56; cutting the saving itself, 55.04, would
  // give 55.
  EXPECT_EQ(viewer::TotalsText(4952850, 2226584),
            "Größe, unkomp.: 4952850   Größe, komp.: 2226584   Rate: 56 %"_dos);
  // With nothing unpacked there is no size to divide by, and the rate is 0.
  EXPECT_EQ(viewer::TotalsText(0, 0), "Größe, unkomp.: 0   Größe, komp.: 0   Rate: 0 %"_dos);
  EXPECT_EQ(viewer::TotalsText(100, 130), "Größe, unkomp.: 100   Größe, komp.: 130   Rate: -30 %"_dos);
}

}  // namespace
