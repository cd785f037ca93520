// The directory reader over hand-made fixtures and over archives made by the real tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/method_names.h"
#include "fixtures.h"

namespace {

namespace fs = std::filesystem;
using archive::ArchiveEntry;

// Draws entries until the reader returns false. It leaves the archive open, so the caller can
// still look at the shared state and has to close it.
std::vector<ArchiveEntry> ReadAll() {
  std::vector<ArchiveEntry> out;
  ArchiveEntry e;
  while (archive::ReadNextEntry(e)) out.push_back(e);
  return out;
}

// Opens, reads and closes in one go. A refused file and an archive without entries both come back
// as an empty list; tests that must tell them apart call OpenArchiveBuffer themselves. Tests also
// read the archive totals after this returns, so the totals have to survive the close.
std::vector<ArchiveEntry> ReadBuffer(const std::string& name, const fixtures::Bytes& bytes) {
  std::vector<ArchiveEntry> out;
  if (archive::OpenArchiveBuffer(name, bytes)) out = ReadAll();
  archive::CloseArchiveDirectory();
  return out;
}

// A scratch directory that lives as long as the object. The destructor also runs when a failed
// ASSERT returns from the test early, so the files do not pile up.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/archive_test_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  // The cd happens in the shell that system starts, so the test's own working directory stays as
  // it was. The redirection at the end binds only to the last command of cmd. A cmd whose last
  // step is "cat x >> y" would lose its output to /dev/null, as the later redirection wins; that
  // is why the s.exe command below ends in "&& true".
  int Run(const std::string& cmd) const { return std::system(("cd '" + path_ + "' && " + cmd + " >/dev/null 2>&1").c_str()); }
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next Run. Directories in name must already exist.
  void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ + "/" + name) << text; }

 private:
  std::string path_;
};

// Asks the shell, whose exit status is 0 when the tool is found on the PATH.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// A deleted member stays in the list and is told apart by its method, 151. The path keeps its
// forward slashes, whereas ZIP paths below come out with backslashes.
TEST(ArchiveFixtures, ZooListsDeletedEntriesAndLongNames) {
  const auto e = ReadBuffer("T.ZOO", fixtures::Zoo());
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Method, 101);
  EXPECT_EQ(e[0].Name, "LONGNAME_DOC");
  EXPECT_EQ(e[0].Path, "DOCS/OLD/");
  EXPECT_EQ(e[0].UncompressedSize, 1000);
  EXPECT_EQ(e[1].Method, 151);
  EXPECT_EQ(e[1].Name, "GONE.TXT");
  EXPECT_EQ(archive::MethodName(e[1].Method), "ZOO-Deleted");
}

// 1800 entries is the largest count accepted; 1801 refuses the file as a whole instead of listing
// the first 1800.
TEST(ArchiveFixtures, DwcWithZeroEntriesIsEmptyAndTooManyIsRefused) {
  EXPECT_TRUE(ReadBuffer("E.DWC", fixtures::Dwc(0, 0)).empty());
  EXPECT_TRUE(ReadBuffer("F.DWC", fixtures::Dwc(1801, 0)).empty());
  // Set before reading, because the entries' Unix times are converted with the zone in force. It
  // is put back before the ASSERT below, which may leave the test.
  archive::ApplyTimeZoneSetting("UTC0");
  const auto e = ReadBuffer("G.DWC", fixtures::Dwc(1800, 768182400));  // 1994-05-06 00:00 UTC
  archive::ApplyTimeZoneSetting("");
  ASSERT_EQ(e.size(), 1800u);
  EXPECT_EQ(e[0].Method, 250);
  EXPECT_EQ(e[1].Method, 251);
  EXPECT_EQ(e[0].DateTime, archive::PackDosDateTime(1994, 5, 6, 0, 0, 0));
  EXPECT_EQ(archive::TotalUncompressed, 1800 * 500);
}

TEST(ArchiveFixtures, MdLbrHypAndPak) {
  auto md = ReadBuffer("X.MD", fixtures::Md());
  ASSERT_EQ(md.size(), 2u);
  EXPECT_EQ(md[0].Name, "READ.ME");
  EXPECT_EQ(md[0].Path, "\\SRC");
  EXPECT_EQ(md[1].Method, 171);

  auto lbr = ReadBuffer("X.LBR", fixtures::Lbr());
  ASSERT_EQ(lbr.size(), 3u);  // the directory slot, two members; the deleted slot is skipped
  EXPECT_EQ(lbr[0].Method, 180);
  EXPECT_EQ(lbr[0].Name, "");
  EXPECT_EQ(lbr[0].UncompressedSize, 3);
  EXPECT_EQ(lbr[1].Name, "HELLO.TXT");
  // Two 128-byte sectors less 28 bytes of padding in the last one, 228 in all.
  EXPECT_EQ(lbr[1].UncompressedSize, 2 * 128 - 28);
  EXPECT_EQ(lbr[1].DateTime >> 16, 0u);  // 1979 cannot be a DOS date
  EXPECT_EQ(lbr[2].Name, "NOEXT");
  // The upper half of DateTime is the DOS date: year minus 1980 from bit 9, month from bit 5, day
  // from bit 0. Month 1 and day 1 with year bits 0 is 1980-01-01, the earliest date the format can
  // hold.
  EXPECT_EQ(lbr[2].DateTime >> 16, (1u << 5) | 1u);

  auto hyp = ReadBuffer("X.HYP", fixtures::Hyp());
  ASSERT_EQ(hyp.size(), 2u);
  EXPECT_EQ(hyp[0].Method, 190);
  EXPECT_EQ(hyp[1].Name, "BB.DOC");
  EXPECT_EQ(hyp[1].Method, 191);
  // Read-only, 0x01, together with archive, 0x20.
  EXPECT_EQ(hyp[1].Attributes, 0x21);

  auto pak = ReadBuffer("X.PAK", fixtures::Pak());
  ASSERT_EQ(pak.size(), 5u);
  EXPECT_EQ(pak[0].Name, "FILE.TXT");
  const std::uint8_t methods[] = {45, 47, 48, 49};
  // The file itself is pak[0], so the four special records start at index 1. They carry their text
  // in Comment, even the one that holds a path.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pak[i + 1].Method, methods[i]);
  EXPECT_EQ(pak[1].Comment, "archive remark");
  EXPECT_EQ(pak[2].Comment, "SRC\\");
  EXPECT_EQ(pak[3].Comment, "PAK security enveloppe");
  EXPECT_EQ(pak[4].Comment, "PAK error correction codes");
  EXPECT_EQ(archive::TotalUncompressed, 5);
}

// TZ counts hours west of Greenwich, so EST5 gives 5 * 3600 = 18000 seconds, and without a second
// zone name there is no daylight saving. XX counts in seconds and wins while TZ is still set.
TEST(ArchiveFixtures, WithoutXxUnixTimesFollowTheHostZone) {
  const char* tz = std::getenv("TZ");
  // Copied at once, since setenv may invalidate the pointer from getenv. Afterwards tz only tells
  // whether the variable was set, so that an unset TZ is unset again and not left empty.
  const std::string savedTz = tz ? tz : "";
  unsetenv("XX");
  setenv("TZ", "EST5", 1);
  archive::ReadTimeZoneSetting();
  EXPECT_EQ(archive::TimeZoneOffset, 18000);
  EXPECT_FALSE(archive::DaylightSaving);
  setenv("XX", "MEZ-3600", 1);
  archive::ReadTimeZoneSetting();
  EXPECT_EQ(archive::TimeZoneOffset, -3600);
  unsetenv("XX");
  if (tz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  archive::ApplyTimeZoneSetting("");
}

// Day 1 is 1978-01-01, so 365 is the last day of that year and 366 the first of 1979.
TEST(ArchiveFixtures, LbrDayNumbersAndTimeZones) {
  struct Case { unsigned day; int y, m, d; } cases[] = {{31, 1978, 1, 31}, {365, 1978, 12, 31}, {366, 1979, 1, 1}};
  for (const auto& c : cases) {
    int y = 0, m = 0, d = 0;
    archive::LbrDayToCalendar(static_cast<std::uint16_t>(c.day), y, m, d);
    // Packs the date into one number, such as 19781231, so that one check covers year, month and
    // day.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.day;
  }
  archive::ApplyTimeZoneSetting("");
  EXPECT_EQ(archive::UnixTimeToDos(768189600), archive::PackDosDateTime(1994, 5, 5, 17, 0, 0));  // 02:00 UTC - 9h
  archive::ApplyTimeZoneSetting("UTC0");
  EXPECT_EQ(archive::UnixTimeToDos(768189600), archive::PackDosDateTime(1994, 5, 6, 2, 0, 0));
  // The number is in seconds, negative east of Greenwich; a second name behind it turns daylight
  // saving on.
  archive::ApplyTimeZoneSetting("MEZ-3600MESZ");
  EXPECT_EQ(archive::TimeZoneOffset, -3600);
  EXPECT_TRUE(archive::DaylightSaving);
  archive::ApplyTimeZoneSetting("");
}

TEST(ArchiveRecognition, ShortFilesExtensionsAndSelfExtractors) {
  fixtures::Bytes tiny(25, 0);
  EXPECT_FALSE(archive::OpenArchiveBuffer("A.ZIP", tiny));
  fixtures::Bytes junk(9000, 'x');
  EXPECT_FALSE(archive::OpenArchiveBuffer("A.LZH", junk));
  EXPECT_TRUE(archive::OpenArchiveBuffer("A.LBR", junk));  // accepted by extension alone
  // Opening by extension promises nothing about the content: the junk yields no entry.
  EXPECT_TRUE(ReadAll().empty());
  archive::CloseArchiveDirectory();

  fixtures::Bytes sfx(7000, 'M');
  const auto hyp = fixtures::Hyp();
  sfx.insert(sfx.end(), hyp.begin(), hyp.end());
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
  // With both switches off, neither the program extension nor an unknown one gets the archive
  // behind the 7000 filler bytes found.
  EXPECT_FALSE(archive::OpenArchiveBuffer("S.EXE", sfx));
  EXPECT_FALSE(archive::OpenArchiveBuffer("S.TXT", sfx));
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  ASSERT_TRUE(archive::OpenArchiveBuffer("S.EXE", sfx));
  EXPECT_EQ(archive::ArchiveKind, archive::KindHyp);
  // The first header lies right behind the filler. This is checked before ReadAll draws any entry.
  EXPECT_EQ(archive::NextHeaderPos, 7000);
  EXPECT_EQ(ReadAll().size(), 2u);
  archive::CloseArchiveDirectory();
  // ZOO and MD count only at the very start.
  fixtures::Bytes late(100, 0);
  const auto zoo = fixtures::Zoo();
  late.insert(late.end(), zoo.begin(), zoo.end());
  EXPECT_FALSE(archive::OpenArchiveBuffer("Z.ZOO", late));
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
}

// Two cases: a whole header whose data is missing, and a header that itself breaks off, where no
// checksum can be worked out and the name bytes and sizes have to decide.
TEST(ArchiveRecognition, LzhCutShortIsKnownByItsHeaderChecksum) {
  // The member's data would run past the end of the file: only a header that proves itself
  // by its checksum makes the file an archive.
  const auto good = fixtures::Lzh0Header("CUT.TXT", 5000, 6000);
  const auto bad = fixtures::Lzh0Header("CUT.TXT", 5000, 6000, true);
  EXPECT_FALSE(archive::OpenArchiveBuffer("B.LZH", bad));
  ASSERT_TRUE(archive::OpenArchiveBuffer("G.LZH", good));
  ArchiveEntry e;
  ASSERT_TRUE(archive::ReadNextEntry(e));
  EXPECT_EQ(e.Name, "CUT.TXT");
  EXPECT_EQ(e.UncompressedSize, 6000);
  // The next header would lie beyond the end of the file, so the listing ends after the one
  // member.
  EXPECT_FALSE(archive::ReadNextEntry(e));
  archive::CloseArchiveDirectory();
  // Cut inside the name: the part still there is judged; sizes must fit the file then.
  auto cut = fixtures::Lzh0Header("LONGNAME.TXT", 3, 10);
  // In a level 0 header the name starts at offset 22, so 27 bytes keep "LONGN". The packed size of
  // 3 still fits a file of that length.
  cut.resize(27);
  EXPECT_TRUE(archive::OpenArchiveBuffer("C.LZH", cut));
  archive::CloseArchiveDirectory();
  cut[22] = '?';  // the only name byte kept is no name character
  // 23 bytes keep just the '?' of the name; growing to 26 then appends three zero bytes.
  cut.resize(23);
  cut.resize(26, 0);
  EXPECT_FALSE(archive::OpenArchiveBuffer("D.LZH", cut));
}

TEST(ArchiveRecognition, LinuxSelfExtractorBehindItsProgramImage) {
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  // The image is longer than the whole scan; the archive follows it.
  auto sfx = fixtures::ElfProgram(30000);
  const auto hyp = fixtures::Hyp();
  sfx.insert(sfx.end(), hyp.begin(), hyp.end());
  ASSERT_TRUE(archive::OpenArchiveBuffer("SFX", sfx));
  EXPECT_EQ(archive::ArchiveKind, archive::KindHyp);
  // The position comes from the program's headers, since the archive lies too far back to be met
  // by scanning.
  EXPECT_EQ(archive::NextHeaderPos, 30000);
  EXPECT_EQ(ReadAll().size(), 2u);
  archive::CloseArchiveDirectory();
  // A program with nothing behind its image is no archive, whatever its code holds.
  auto program = fixtures::ElfProgram(9000);
  // Plants a complete HYP archive inside the image, which must not be taken for an appended one.
  std::copy(hyp.begin(), hyp.end(), program.begin() + 1000);
  EXPECT_FALSE(archive::OpenArchiveBuffer("PROG", program));

  if (Have("arj")) {
    TempDir t;
    t.Write("a.txt", "some text for the self-extractor\n");
    ASSERT_EQ(t.Run("arj a -je sfx a.txt"), 0);
    // The name of the self-extractor differs between arj builds: with or without the extension.
    const std::string file = fs::exists(t.path() + "/sfx.sfx") ? "/sfx.sfx" : "/sfx";
    ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + file));
    EXPECT_EQ(archive::ArchiveKind, archive::KindArj);
    const auto e = ReadAll();
    // The archive's own header counts as an entry, method 169, ahead of the one file.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Method, 169);
    EXPECT_EQ(e[1].Name, "a.txt");
    archive::CloseArchiveDirectory();
  }
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
}

// Adds one member per run so that their order is known: m0 to m4, each packed with the method in
// its name, then a garbled one. The archive's own header comes first in the list and carries the
// archive comment.
TEST(ArchiveRealTools, ArjMethodsGarbledAndComment) {
  if (!Have("arj")) GTEST_SKIP() << "arj missing";
  TempDir t;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line of text number " + std::to_string(i) + "\n";
  for (int m = 0; m <= 4; ++m) t.Write("m" + std::to_string(m) + ".txt", text);
  t.Write("c.txt", "the archive comment\n");
  for (int m = 0; m <= 4; ++m)
    ASSERT_EQ(t.Run("arj a -m" + std::to_string(m) + " t.arj m" + std::to_string(m) + ".txt"), 0);
  // c.txt serves twice: as the garbled member here and as the source of the archive comment in the
  // next command.
  ASSERT_EQ(t.Run("arj a -m1 -gpw t.arj c.txt"), 0);
  ASSERT_EQ(t.Run("arj c t.arj -zc.txt"), 0);
  ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + "/t.arj"));
  EXPECT_EQ(archive::ArchiveKind, archive::KindArj);
  ArchiveEntry e;
  ASSERT_TRUE(archive::ReadNextEntry(e));
  EXPECT_EQ(e.Method, 169);
  EXPECT_EQ(e.Name, "t.arj");  // ARJ names keep their letter case, as ARJ lists them
  EXPECT_EQ(e.Comment, "the archive comment\n");
  for (int m = 0; m <= 4; ++m) {
    ASSERT_TRUE(archive::ReadNextEntry(e));
    EXPECT_EQ(e.Name, "m" + std::to_string(m) + ".txt");
    // The same numbering as in the listing parser: -m0 gives 160, -m4 gives 164.
    EXPECT_EQ(e.Method, 160 + m);
    EXPECT_EQ(e.UncompressedSize, static_cast<std::int32_t>(text.size()));
    EXPECT_FALSE(archive::EntryEncrypted);
  }
  ASSERT_TRUE(archive::ReadNextEntry(e));
  EXPECT_EQ(e.Name, "c.txt");
  // The flag describes the entry read last, so it has to be checked before the next read; it was
  // false for the five members before.
  EXPECT_TRUE(archive::EntryEncrypted);
  EXPECT_FALSE(archive::ReadNextEntry(e));
  archive::CloseArchiveDirectory();
}

// Two files make five entries: two local headers, two central directory records with method 88,
// and the end record with method 99, which carries the archive comment.
TEST(ArchiveRealTools, ZipWithCommentAndSelfExtractingStub) {
  if (!Have("zip")) GTEST_SKIP() << "zip missing";
  TempDir t;
  std::system(("mkdir -p '" + t.path() + "/sub'").c_str());
  t.Write("a.txt", std::string(2000, 'a'));
  t.Write("sub/b.txt", "bee");
  ASSERT_EQ(t.Run("zip -X -q plain.zip a.txt sub/b.txt && cp plain.zip commented.zip && "
                  "echo 'zip remark' | zip -z -q commented.zip"), 0);
  // zip -A rewrites the offsets to count from the start of sfx.exe, so this covers a stub with
  // adjusted offsets. The test with data descriptors covers the other kind.
  ASSERT_EQ(t.Run("head -c 6000 /dev/zero | tr '\\0' 'Z' > sfx.exe && cat commented.zip >> sfx.exe && zip -A -q sfx.exe"), 0);
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  for (const char* name : {"plain.zip", "commented.zip", "sfx.exe"}) {
    ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + "/" + name)) << name;
    const bool isSfx = std::string(name) == "sfx.exe";
    EXPECT_EQ(archive::NextHeaderPos, isSfx ? 6000 : 0);
    const auto e = ReadAll();
    ASSERT_EQ(e.size(), 5u) << name;
    EXPECT_EQ(e[0].Method, 58);
    EXPECT_EQ(e[0].Name, "A.TXT");
    EXPECT_EQ(e[1].Path, "SUB\\");
    EXPECT_EQ(e[2].Method, 88);
    EXPECT_EQ(e[4].Method, 99);
    EXPECT_EQ(e[4].Comment, std::string(name) == "plain.zip" ? "" : "zip remark");
    // 2000 + 3 bytes: the central records repeat the sizes but must not be added a second time.
    EXPECT_EQ(archive::TotalUncompressed, 2003);
    archive::CloseArchiveDirectory();
  }
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
}

// bsdtar writes the sizes behind the data, so the local headers lack them and the reader has to
// take them from the central directory before it can step to the next member.
TEST(ArchiveRealTools, ZipWithDataDescriptorsTakesSizesFromTheCentralDirectory) {
  if (!Have("bsdtar")) GTEST_SKIP() << "bsdtar missing";
  TempDir t;
  std::system(("mkdir -p '" + t.path() + "/sub'").c_str());
  std::string text;
  for (int i = 0; i < 200; ++i) text += "streamed line " + std::to_string(i) + "\n";
  t.Write("a.txt", text);
  t.Write("sub/b.txt", "bee");
  t.Write("c.txt", text + text);
  // A stub in front without adjusted offsets: the central directory's offsets count from the
  // start of the ZIP data.
  ASSERT_EQ(t.Run("bsdtar --format zip -cf s.zip a.txt sub/b.txt c.txt && "
                  "head -c 6000 /dev/zero | tr '\\0' 'Z' > s.exe && cat s.zip >> s.exe && true"), 0);
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  for (const char* name : {"s.zip", "s.exe"}) {
    ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + "/" + name)) << name;
    const auto e = ReadAll();
    std::vector<std::string> local;
    std::int64_t sizes = 0;
    // Methods below 80 pick out the local entries; the central records (88) and the end record
    // (99) would count the files twice.
    for (const ArchiveEntry& x : e)
      if (x.Method < 80 && !x.Name.empty()) {
        local.push_back(x.Path + x.Name);
        sizes += x.UncompressedSize;
        EXPECT_GT(x.CompressedSize, 0) << x.Name;
      }
    EXPECT_EQ(local, (std::vector<std::string>{"A.TXT", "SUB\\B.TXT", "C.TXT"})) << name;
    // a.txt holds the text once, c.txt twice, and sub/b.txt has 3 bytes.
    EXPECT_EQ(sizes, static_cast<std::int64_t>(3 * text.size() + 3)) << name;
    EXPECT_EQ(archive::TotalUncompressed, sizes) << name;
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().Method, 99) << name;  // the walk reached the end record
    archive::CloseArchiveDirectory();
  }
  archive::ScanSelfExtractors = false;
  archive::AnyExtension = false;
}

// The two halves are independent: a missing arc only passes over its block, while a missing lha
// skips the rest after the ARC checks have run.
TEST(ArchiveRealTools, ArcAndLzhLevels) {
  TempDir t;
  t.Write("one.txt", std::string(3000, 'q'));
  t.Write("two.dat", "two");
  if (Have("arc")) {
    ASSERT_EQ(t.Run("arc a t.arc one.txt two.dat"), 0);
    ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + "/t.arc"));
    const auto e = ReadAll();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Name, "ONE.TXT");
    EXPECT_EQ(e[0].UncompressedSize, 3000);
    archive::CloseArchiveDirectory();
  }
  const char* lha = Have("jlha") ? "jlha" : Have("lha") ? "lha" : nullptr;
  if (!lha) GTEST_SKIP() << "no lha";
  std::system(("mkdir -p '" + t.path() + "/dir'").c_str());
  t.Write("dir/in.txt", "inner file");
  archive::ApplyTimeZoneSetting("UTC0");
  // The digit in the a0, a1 and a2 commands picks the header level, and the levels store names and
  // directories differently.
  for (int level = 0; level <= 2; ++level) {
    const std::string name = "l" + std::to_string(level) + ".lzh";
    ASSERT_EQ(t.Run(std::string(lha) + " a" + std::to_string(level) + " " + name + " one.txt dir/in.txt"), 0);
    ASSERT_TRUE(archive::OpenArchiveDirectory(t.path() + "/" + name)) << name;
    const auto e = ReadAll();
    // At least two, as the archive may list more than the two files; only the last entry is looked
    // at.
    ASSERT_GE(e.size(), 2u) << name;
    const ArchiveEntry& inner = e.back();
    std::string path = inner.Path + inner.Name;
    // Makes the comparison blind to letter case, while the backslash still has to match. The cast
    // is needed because toupper is undefined for negative char values.
    for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(path, "DIR\\IN.TXT") << name;
    EXPECT_EQ(inner.UncompressedSize, 10) << name;
    archive::CloseArchiveDirectory();
  }
  archive::ApplyTimeZoneSetting("");
}

}  // namespace
