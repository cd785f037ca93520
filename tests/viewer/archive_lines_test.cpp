// Which entries of real archives the viewer lists, and where a listing ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/directory_reader.h"
#include "temp_dir.h"
#include "viewer/archive_lines.h"

namespace {

using viewer_test::TempDir;

struct Listed {
  std::vector<std::string> lines;
  std::int64_t uncompressed = 0, compressed = 0;
};

// The tests pack files with real archivers in a temporary directory and list the result through
// viewer::ArchiveLines. Files written without a date are expected to show 6. 5. 94.
class ViewerArchiveLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pins the time zone, so that the expected dates do not depend on the machine.
    setenv("TZ", "UTC0", 1);
    setenv("XX", "UTC0", 1);
    viewer::SetReaderOptions();
  }

  // Lists a file; false when it is no archive.
  bool List(const std::string& name, Listed& out) {
    // Lines are appended, not replaced, so a caller passes a Listed that is still empty. A false
    // return leaves it unchanged.
    viewer::ArchiveLines lines;
    if (!lines.Open(dir / name)) return false;
    std::string line;
    while (lines.Next(line)) out.lines.push_back(line);
    out.uncompressed = lines.TotalUncompressed();
    out.compressed = lines.TotalCompressed();
    return true;
  }

  TempDir dir;
};

std::vector<std::string> Names(const Listed& listed) {
  std::vector<std::string> names;
  for (const std::string& line : listed.lines) names.push_back(line.substr(0, 13));
  return names;
}

TEST_F(ViewerArchiveLines, InfoZipArchiveListsEachMemberOnce) {
  dir.WriteFile("ONE.TXT", 1000);
  dir.WriteFile("TWO.DAT", 10);
  dir.WriteFile("SUB/THREE.C", 300);
  // -r also stores the directory SUB itself, hence four lines for three files, with a total of
  // 1000 + 10 + 300.
  ASSERT_TRUE(dir.Shell("zip -q -r TEST.ZIP ONE.TXT TWO.DAT SUB"));
  Listed listed;
  ASSERT_TRUE(List("TEST.ZIP", listed));
  // Info-ZIP on Unix writes attribute byte 0 into every central record: still one line each.
  const std::vector<std::string> expected = {"ONE     .TXT ", "TWO     .DAT ", "SUB\\", "THREE   .C   "};
  EXPECT_EQ(Names(listed), expected);
  EXPECT_EQ(listed.uncompressed, 1310);
  // The compressed size and rate depend on the packer, so the line is compared with itself from
  // offset 35 on.
  EXPECT_EQ(listed.lines[0], "ONE     .TXT     6. 5. 94      1000" + listed.lines[0].substr(35));
}

TEST_F(ViewerArchiveLines, ArcAndLzhArchivesListTheirMembers) {
  dir.WriteFile("ALPHA.TXT", 2000);
  dir.WriteFile("BETA.BIN", 20, "2026-02-03 04:05:06");
  ASSERT_TRUE(dir.Shell("arc a TEST.ARC ALPHA.TXT BETA.BIN"));
  ASSERT_TRUE(dir.Shell("lha aq TEST.LZH ALPHA.TXT BETA.BIN"));
  for (const char* name : {"TEST.ARC", "TEST.LZH"}) {
    Listed listed;
    ASSERT_TRUE(List(name, listed)) << name;
    ASSERT_EQ(listed.lines.size(), 2u) << name;
    EXPECT_EQ(listed.lines[0].substr(0, 35), "ALPHA   .TXT     6. 5. 94      2000") << name;
    EXPECT_EQ(listed.lines[1].substr(0, 35), "BETA    .BIN     3. 2. 26        20") << name;
    EXPECT_EQ(listed.uncompressed, 2020) << name;
  }
}

// Counted as a member, the main header would make a third line.
TEST_F(ViewerArchiveLines, ArjArchiveListsMembersWithoutItsMainHeader) {
  dir.WriteFile("ALPHA.TXT", 2000);
  dir.WriteFile("BETA.BIN", 20, "2003-02-03 04:05:06");
  ASSERT_TRUE(dir.Shell("arj a -i TEST.ARJ ALPHA.TXT BETA.BIN"));
  Listed listed;
  ASSERT_TRUE(List("TEST.ARJ", listed));
  ASSERT_EQ(listed.lines.size(), 2u);
  EXPECT_EQ(listed.lines[0].substr(0, 35), "ALPHA   .TXT     6. 5. 94      2000");
  EXPECT_EQ(listed.lines[1].substr(0, 35), "BETA    .BIN     3. 2. 03        20");
  EXPECT_EQ(listed.uncompressed, 2020);
}

TEST_F(ViewerArchiveLines, NamesOfOtherSystemsAreListedAndGarbageEndsTheListing) {
  dir.WriteFile("FIRST.TXT", 10);
  dir.WriteFile("+PLUS.TXT", 10);
  dir.WriteFile("Müller.txt", 10);
  dir.WriteFile("LAST.TXT", 10);
  dir.WriteFile("AFTER.TXT", 10);
  ASSERT_TRUE(dir.Shell("zip -q TEST.ZIP FIRST.TXT +PLUS.TXT Müller.txt LAST.TXT AFTER.TXT"));
  Listed listed;
  ASSERT_TRUE(List("TEST.ZIP", listed));
  // A Unix zip writes UTF-8: the name arrives in CP437 (81h is ü).
  EXPECT_EQ(Names(listed), (std::vector<std::string>{"FIRST   .TXT ", "+PLUS   .TXT ", "M\x81LLER  .TXT ", "LAST    .TXT ",
                                                     "AFTER   .TXT "}));
  EXPECT_EQ(listed.uncompressed, 50);
  // A control character where a name starts is damage, not a name: the listing ends there.
  std::fstream zip(dir / "TEST.ZIP", std::ios::in | std::ios::out | std::ios::binary);
  // The iterators read the stream's buffer directly and set no end-of-file flag on the stream. The
  // inner parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(zip)), std::istreambuf_iterator<char>());
  // find returns the first hit, the name in the member's local header; the copy in the central
  // directory stays intact. A file stream also needs a seek between reading and writing.
  zip.seekp(static_cast<std::streamoff>(bytes.find("LAST.TXT")));
  zip.put('\x01');
  zip.close();
  Listed damaged;
  ASSERT_TRUE(List("TEST.ZIP", damaged));
  EXPECT_EQ(damaged.lines.size(), 3u);
  // Three lines but four sizes: the damaged member's 10 bytes are in the total although it gets no
  // line.
  EXPECT_EQ(damaged.uncompressed, 40);
}

// The ending .ZIP alone does not make an archive, and a missing file is refused the same way. The
// archive kind is shared state and must read KindNone after the last failed open.
TEST_F(ViewerArchiveLines, OtherFilesAreNoArchive) {
  dir.WriteFile("README.TXT", 500);
  dir.WriteFile("TINY.ZIP", 5);
  Listed listed;
  EXPECT_FALSE(List("README.TXT", listed));
  EXPECT_FALSE(List("TINY.ZIP", listed));
  EXPECT_FALSE(List("MISSING.ZIP", listed));
  EXPECT_EQ(archive::ArchiveKind, archive::KindNone);
}

}  // namespace
