// spb's command line and its list of sectors that tests make fail.
#include <gtest/gtest.h>

#include "format/floppy_disk.h"
#include "format/spb.h"

namespace {

using format::CommandLine;

// The first word is the drive, and the letters of the others are read one by one, in either case:
// D sets Delete, 4 and 7 the format, K Full and P Verify. "7P" therefore works like two words. In
// "QQQK" the K falls to the cut, and Full stays false.
TEST(SpbCommandLine, OptionsInAnyWordWithOrWithoutSlash) {
  const struct {
    std::vector<std::string> args;
    CommandLine verdict;
    char drive;
    bool del, f360, f720, full, verify;
  } cases[] = {
      {{}, CommandLine::Usage, 'A', false, false, false, false, false},
      {{"a", "1", "2", "3", "4", "5"}, CommandLine::Usage, 'A', false, false, false, false, false},
      {{"C"}, CommandLine::WrongDrive, 'C', false, false, false, false, false},
      {{"b:"}, CommandLine::Run, 'B', false, false, false, false, false},
      {{"A", "4", "P", "K"}, CommandLine::Run, 'A', false, true, false, true, true},
      {{"A", "/7", "/p", "d"}, CommandLine::Run, 'A', true, false, true, false, true},
      {{"A", "7P", "Q"}, CommandLine::Run, 'A', false, false, true, false, true},
      {{"A", "QQQK"}, CommandLine::Run, 'A', false, false, false, false, false},  // cut to 3 characters
      {{"A", "   ", "Q"}, CommandLine::Run, 'A', false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // Fresh options for each case keep a switch from the case before from showing up here.
    format::SpbOptions options;
    const std::string shown = c.args.empty() ? "(none)" : c.args.front() + " ...";
    EXPECT_EQ(format::ParseCommandLine(c.args, options), c.verdict) << shown;
    // After a usage error no option is compared; after a wrong drive the letter still is.
    if (c.verdict == CommandLine::Usage) continue;
    EXPECT_EQ(options.Drive, c.drive) << shown;
    if (c.verdict != CommandLine::Run) continue;
    EXPECT_EQ(options.Delete, c.del) << shown;
    EXPECT_EQ(options.Format360, c.f360) << shown;
    EXPECT_EQ(options.Format720, c.f720) << shown;
    EXPECT_EQ(options.Full, c.full) << shown;
    EXPECT_EQ(options.Verify, c.verify) << shown;
  }
}

TEST(FailingSectorList, NumbersAndRanges) {
  EXPECT_EQ(format::ParseSectorList("40"), std::vector<int>{40});
  // The result comes in ascending order, whatever the order in the text, with ranges written out.
  EXPECT_EQ(format::ParseSectorList("7,3-5"), (std::vector<int>{3, 4, 5, 7}));
  EXPECT_TRUE(format::ParseSectorList("").empty());
  EXPECT_TRUE(format::ParseSectorList("x").empty());
  EXPECT_TRUE(format::ParseSectorList("5-3").empty());
  // One malformed item voids the whole list: the valid 1 is dropped as well.
  EXPECT_TRUE(format::ParseSectorList("1,2x").empty());
}

}  // namespace
