// The reader on what real archivers of many systems write: LZH of every header level, Unix
// names, damaged and self-extracting files, ZIP64 and later ZIP methods, ARJ chapters.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "archive/arj_listing.h"
#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/method_names.h"
#include "fixtures.h"

namespace {

namespace fs = std::filesystem;
using archive::ArchiveEntry;
using fixtures::LzhMember;
using Ext = std::vector<std::pair<unsigned, std::string>>;

LzhMember Member(int level, const std::string& name, const std::string& data, const Ext& ext = {},
                 std::uint8_t os = 'M', const std::string& method = "-lh0-") {
  LzhMember m;
  m.level = level;
  m.method = method;
  m.name = name;
  m.ext = ext;
  m.data = data;
  m.os = os;
  return m;
}

struct Listed {
  std::vector<ArchiveEntry> entries;
  std::int64_t uncompressed = 0, compressed = 0;
  std::uint8_t kind = 0;
  std::int64_t start = -1;
};

Listed ReadOpened() {
  Listed out;
  out.kind = archive::ArchiveKind;
  out.start = archive::NextHeaderPos;
  ArchiveEntry e;
  while (archive::ReadNextEntry(e)) out.entries.push_back(e);
  out.uncompressed = archive::TotalUncompressed;
  out.compressed = archive::TotalCompressed;
  archive::CloseArchiveDirectory();
  return out;
}

Listed ReadBuffer(const std::string& name, const fixtures::Bytes& bytes) {
  if (!archive::OpenArchiveBuffer(name, bytes)) return {};
  return ReadOpened();
}

Listed ReadFile(const std::string& path) {
  if (!archive::OpenArchiveDirectory(path)) return {};
  return ReadOpened();
}

// Path + name of each entry, the way the listings compare them.
std::vector<std::string> Paths(const Listed& listed) {
  std::vector<std::string> out;
  for (const ArchiveEntry& e : listed.entries) out.push_back(e.Path + e.Name);
  return out;
}

class Scratch {
 public:
  Scratch() {
    char tmpl[] = "/tmp/real_world_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~Scratch() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Runs a command in the directory; true on exit code 0.
  bool Run(const std::string& cmd) const {
    return std::system(("cd '" + path_ + "' && ( " + cmd + " ) >/dev/null 2>&1").c_str()) == 0;
  }
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << text;
  }
  void Write(const std::string& name, const fixtures::Bytes& bytes) const {
    std::ofstream(*this / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
};

class RealWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    archive::ScanSelfExtractors = true;
    archive::AnyExtension = true;
    archive::ApplyTimeZoneSetting("UTC0");
  }
  void TearDown() override {
    archive::ScanSelfExtractors = false;
    archive::AnyExtension = false;
    archive::ApplyTimeZoneSetting("");
  }
  Scratch dir;
};

TEST_F(RealWorld, LzhLevelOneShowsTheDataBytesAndDirectoriesAsPaths) {
  dir.Write("tiny.txt", "abc");
  dir.Write("sub/sub2/hello.txt", "hello\n");
  for (const char* level : {"0", "1", "2"}) {
    const std::string name = std::string("l") + level + ".lzh";
    ASSERT_TRUE(dir.Run(std::string("lha a") + level + "q " + name + " tiny.txt sub")) << name;
    const Listed l = ReadFile(dir / name);
    // Directory entries are paths without a name and count in no total.
    std::vector<std::string> paths = Paths(l);
    for (std::string& p : paths)
      for (char& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(paths, (std::vector<std::string>{"TINY.TXT", "SUB\\", "SUB\\SUB2\\", "SUB\\SUB2\\HELLO.TXT"})) << name;
    // Stored members: the compressed size is the data, not the extended headers of level 1.
    EXPECT_EQ(l.uncompressed, 9) << name;
    EXPECT_EQ(l.compressed, 9) << name;
    ASSERT_EQ(l.entries.size(), 4u) << name;
    EXPECT_EQ(l.entries[0].CompressedSize, 3) << name;
    EXPECT_EQ(l.entries[1].Name, "") << name;
    EXPECT_EQ(l.entries[1].UncompressedSize + l.entries[1].CompressedSize, 0) << name;
  }
}

TEST_F(RealWorld, LzhNamesOfUnixAmigaAndJapaneseTools) {
  // Level 0 with '/', a level 1 directory header with '/' and no closing separator, a Unix
  // link ("name|target" with the link's mode), a directory header whose name has no '/'.
  const LzhMember slashes = Member(0, "subdir/subdir2/hello.txt", "hello");
  const LzhMember amiga = Member(1, "HELLO2.TXT", "abc", {{2, "SUBDIR/SUBDIR2"}}, 'A');
  const LzhMember link = Member(1, "", "", {{1, "link.txt|target.txt"}, {0x50, "\xFF\xA1"}}, 'U', "-lhd-");
  const LzhMember bareDir = Member(2, "", "", {{2, "docs"}}, 'A', "-lhd-");
  // Names DOS LHA never wrote: a blank first, '|', and a Shift-JIS character whose second
  // byte is '\' closing the name.
  const LzhMember blank = Member(0, "my file.txt", "1");
  const LzhMember bar = Member(0, "a|b.txt", "22");
  const LzhMember japanese = Member(0, "dir\\\x95\x5C", "333");
  const Listed l = ReadBuffer("N.LZH", fixtures::Lzh({blank, slashes, amiga, link, bareDir, bar, japanese}));
  EXPECT_EQ(l.start, 0);
  EXPECT_EQ(Paths(l), (std::vector<std::string>{"MY FILE.TXT", "SUBDIR\\SUBDIR2\\HELLO.TXT", "SUBDIR\\SUBDIR2\\HELLO2.TXT",
                                                "LINK.TXT", "docs\\", "A|B.TXT", "DIR\\\x95\x5C"}));
  ASSERT_EQ(l.entries.size(), 7u);
  EXPECT_EQ(l.entries[6].Name, "\x95\x5C");
  EXPECT_EQ(l.uncompressed, 1 + 5 + 3 + 2 + 3);
  EXPECT_EQ(archive::MethodName(l.entries[3].Method), "LZH -lhd-");
}

TEST_F(RealWorld, LzhLevelTwoOfOs9AndLevelThree) {
  // OS-9/68K LHA puts its permissions (type 50h) first and counts its header two bytes short.
  LzhMember os9 = Member(2, "", "os9 data", {{0x50, std::string("\x00\x1B", 2)}, {1, "startup"}}, 'K');
  os9.os9Short = true;
  const LzhMember three = Member(3, "", "xyz", {{1, "wide.txt"}, {2, std::string("os2\xFF") + "sub"}}, 'U', "-lh5-");
  const LzhMember last = Member(2, "", "1234", {{1, "last.txt"}}, 'U');
  const Listed l = ReadBuffer("O.LZH", fixtures::Lzh({os9, three, last}));
  EXPECT_EQ(Paths(l), (std::vector<std::string>{"startup", "os2\\sub\\wide.txt", "last.txt"}));
  EXPECT_EQ(l.uncompressed, 8 + 3 + 4);
  ASSERT_EQ(l.entries.size(), 3u);
  EXPECT_EQ(l.entries[1].DateTime, archive::PackDosDateTime(1994, 5, 6, 0, 0, 0));
}

TEST_F(RealWorld, DamagedHeaderEndsNothingButItself) {
  // The second member's chain of extended headers breaks (a size beyond its header): the
  // member is listed with what was read, and the walk goes on by its header size.
  const LzhMember first = Member(2, "", "1", {{1, "one.txt"}}, 'U');
  const LzhMember broken = Member(2, "", "22", {{1, "two.txt"}, {0x41, "01234567"}}, 'U');
  const LzhMember third = Member(2, "", "333", {{1, "three.txt"}}, 'U');
  fixtures::Bytes b;
  fixtures::AppendLzh(b, first);
  const std::size_t at = b.size();
  fixtures::AppendLzh(b, broken);
  fixtures::AppendLzh(b, third);
  b.push_back(0);
  b[at + 24 + 11] = 0x7F;  // the size of the second extended header: far beyond the header
  const Listed l = ReadBuffer("D.LZH", b);
  EXPECT_EQ(Paths(l), (std::vector<std::string>{"one.txt", "two.txt", "three.txt"}));
  EXPECT_EQ(l.uncompressed, 6);
}

TEST_F(RealWorld, UnixNamesBecomeCp437) {
  dir.Write("Müller.txt", "mm");
  dir.Write("Übersicht.txt", "uu");
  ASSERT_TRUE(dir.Run("zip -q u.zip Müller.txt Übersicht.txt && 7z a -tzip -mcu=on f.zip Müller.txt && "
                      "arj a u.arj Müller.txt"));
  // Info-ZIP on Unix sets no flag: the central directory's host byte says Unix; 7-Zip sets
  // bit 11; ARJ on Unix writes host OS 2, Unix LHA the OS id 'U'.
  const Listed zip = ReadFile(dir / "u.zip");
  ASSERT_GE(zip.entries.size(), 2u);
  EXPECT_EQ(zip.entries[0].Name, "M\x81LLER.TXT");
  EXPECT_EQ(zip.entries[1].Name, "\x9A" "BERSICHT.TX");
  EXPECT_EQ(ReadFile(dir / "f.zip").entries.at(0).Name, "M\x81LLER.TXT");
  EXPECT_EQ(ReadBuffer("U.LZH", fixtures::Lzh({Member(2, "", "m", {{1, "Müller.txt"}}, 'U')})).entries.at(0).Name,
            "M\x81ller.txt");
  EXPECT_EQ(ReadFile(dir / "u.arj").entries.at(1).Name, "M\x81ller.txt");
  // A DOS archive's bytes stay CP437 even where they happen to be valid UTF-8.
  const LzhMember dos = Member(0, "\xC3\xBC.TXT", "d");
  EXPECT_EQ(ReadBuffer("C.LZH", fixtures::Lzh({dos})).entries.at(0).Name, "\xC3\xBC.TXT");
}

TEST_F(RealWorld, WindowsSelfExtractorsBeyondTwentyKilobytes) {
  dir.Write("one.txt", std::string(500, 'o'));
  dir.Write("two.txt", "two");
  ASSERT_TRUE(dir.Run("lha a1q s.lzh one.txt two.txt && arj a s.arj one.txt two.txt && zip -q s.zip one.txt two.txt"));
  struct Case { const char* archive; std::size_t imageEnd; std::uint8_t kind; } cases[] = {
      {"s.lzh", 36 * 1024 + 7, archive::KindLzh}, {"s.arj", 65 * 1024, archive::KindArj}, {"s.zip", 41000, archive::KindZip}};
  for (const Case& c : cases) {
    std::ifstream in(dir / c.archive, std::ios::binary);
    const fixtures::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's code holds signatures of its own, which prove nothing.
    fixtures::Bytes sfx = fixtures::WindowsProgram(c.imageEnd);
    const std::string lures[] = {"PK\x03\x04", std::string("\x60\xEA\x2A\x00\x22\x0B\x01\x02\x00\x00\x02", 11),
                                 std::string("\x21\x00-lh5-", 7)};
    std::size_t at = 5000;
    for (const std::string& lure : lures) {
      std::copy(lure.begin(), lure.end(), sfx.begin() + static_cast<long>(at));
      at += 3000;
    }
    sfx.insert(sfx.end(), data.begin(), data.end());
    const Listed l = ReadBuffer("SFX.EXE", sfx);
    EXPECT_EQ(l.kind, c.kind) << c.archive;
    EXPECT_EQ(l.start, static_cast<std::int64_t>(c.imageEnd)) << c.archive;
    EXPECT_EQ(l.uncompressed, 503) << c.archive;
  }
  // A program with nothing behind its image, or with junk there, is no archive.
  fixtures::Bytes program = fixtures::WindowsProgram(40000);
  EXPECT_EQ(ReadBuffer("P.EXE", program).kind, 0);
  program.resize(60000, 0);
  const std::string lure("\x60\xEA\x2A\x00\x22\x0B\x01\x02\x00\x00\x02", 11);
  std::copy(lure.begin(), lure.end(), program.begin() + 41000);
  EXPECT_EQ(ReadBuffer("J.EXE", program).kind, 0);
}

TEST_F(RealWorld, ArjOwnLinuxSelfExtractorIsFoundBehindItsImage) {
  dir.Write("a.txt", "self-extracting");
  ASSERT_TRUE(dir.Run("arj a -je sfx a.txt"));
  const std::string file = fs::exists(dir / "sfx.sfx") ? "sfx.sfx" : "sfx";
  const Listed l = ReadFile(dir / file);
  EXPECT_EQ(l.kind, archive::KindArj);
  EXPECT_GT(l.start, 20 * 1024);
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[1].Name, "a.txt");
}

// A ZIP64 archive whose first member holds 5 GB and whose second lies beyond 4 GiB; the data
// are a hole of the file, so the test writes a few kilobytes only.
TEST_F(RealWorld, Zip64SizesAndPositionsBeyondFourGigabytes) {
  constexpr std::uint64_t kBig = 5'000'000'000ull;
  fixtures::Bytes head, tail;
  auto local = [](fixtures::Bytes& b, const std::string& name, std::uint64_t size) {
    fixtures::Put32(b, 0x04034B50);
    fixtures::Put16(b, 45);
    fixtures::Put16(b, 0);
    fixtures::Put16(b, 0);  // stored
    fixtures::Put32(b, (14u << 25) | (5u << 21) | (6u << 16));
    fixtures::Put32(b, 0);
    fixtures::Put32(b, 0xFFFFFFFF);
    fixtures::Put32(b, 0xFFFFFFFF);
    fixtures::Put16(b, static_cast<unsigned>(name.size()));
    fixtures::Put16(b, 20);
    fixtures::PutText(b, name, name.size());
    fixtures::Put16(b, 1);  // ZIP64: uncompressed, compressed
    fixtures::Put16(b, 16);
    fixtures::Put32(b, static_cast<std::uint32_t>(size)); fixtures::Put32(b, static_cast<std::uint32_t>(size >> 32));
    fixtures::Put32(b, static_cast<std::uint32_t>(size)); fixtures::Put32(b, static_cast<std::uint32_t>(size >> 32));
  };
  local(head, "huge.bin", kBig);
  const std::uint64_t secondPos = head.size() + kBig;
  local(tail, "after.txt", 2);
  fixtures::PutText(tail, "hi", 2);
  const std::uint64_t directoryPos = secondPos + tail.size();
  auto central = [&](const std::string& name, std::uint64_t size, std::uint64_t offset) {
    fixtures::Put32(tail, 0x02014B50);
    fixtures::Put16(tail, 45);
    fixtures::Put16(tail, 45);
    fixtures::Put16(tail, 0);
    fixtures::Put16(tail, 0);
    fixtures::Put32(tail, (14u << 25) | (5u << 21) | (6u << 16));
    fixtures::Put32(tail, 0);
    fixtures::Put32(tail, 0xFFFFFFFF);
    fixtures::Put32(tail, 0xFFFFFFFF);
    fixtures::Put16(tail, static_cast<unsigned>(name.size()));
    fixtures::Put16(tail, 28);
    fixtures::Put16(tail, 0);
    fixtures::Put16(tail, 0);
    fixtures::Put16(tail, 0);
    fixtures::Put32(tail, 0);
    fixtures::Put32(tail, 0xFFFFFFFF);
    fixtures::PutText(tail, name, name.size());
    fixtures::Put16(tail, 1);
    fixtures::Put16(tail, 24);
    for (std::uint64_t v : {size, size, offset}) {
      fixtures::Put32(tail, static_cast<std::uint32_t>(v));
      fixtures::Put32(tail, static_cast<std::uint32_t>(v >> 32));
    }
  };
  const std::size_t directoryStart = tail.size();
  central("huge.bin", kBig, 0);
  central("after.txt", 2, secondPos);
  const std::uint64_t directorySize = tail.size() - directoryStart;
  const std::uint64_t zip64EndPos = directoryPos + directorySize;
  auto put64 = [&](std::uint64_t v) { fixtures::Put32(tail, static_cast<std::uint32_t>(v)); fixtures::Put32(tail, static_cast<std::uint32_t>(v >> 32)); };
  fixtures::Put32(tail, 0x06064B50);
  put64(44);
  fixtures::Put16(tail, 45);
  fixtures::Put16(tail, 45);
  fixtures::Put32(tail, 0);
  fixtures::Put32(tail, 0);
  put64(2);
  put64(2);
  put64(directorySize);
  put64(directoryPos);
  fixtures::Put32(tail, 0x07064B50);
  fixtures::Put32(tail, 0);
  put64(zip64EndPos);
  fixtures::Put32(tail, 1);
  fixtures::Put32(tail, 0x06054B50);
  fixtures::Put16(tail, 0); fixtures::Put16(tail, 0);
  fixtures::Put16(tail, 0xFFFF); fixtures::Put16(tail, 0xFFFF);
  fixtures::Put32(tail, 0xFFFFFFFF); fixtures::Put32(tail, 0xFFFFFFFF);
  fixtures::Put16(tail, 0);
  {
    std::ofstream out(dir / "big.zip", std::ios::binary);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    out.seekp(static_cast<std::streamoff>(secondPos));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
  }
  const Listed l = ReadFile(dir / "big.zip");
  ASSERT_EQ(l.entries.size(), 5u);  // two local headers, two central records, the end record
  EXPECT_EQ(l.entries[0].UncompressedSize, static_cast<std::int64_t>(kBig));
  EXPECT_EQ(l.entries[1].Name, "AFTER.TXT");
  EXPECT_EQ(l.entries[1].HeaderPos, static_cast<std::int64_t>(secondPos));
  EXPECT_EQ(l.entries[2].CompressedSize, static_cast<std::int64_t>(kBig));
  EXPECT_EQ(l.entries[4].Method, 99);
  EXPECT_EQ(l.uncompressed, static_cast<std::int64_t>(kBig + 2));
}

TEST_F(RealWorld, ZipMethodsBeyondTheTableHaveTheirNames) {
  dir.Write("data.txt", std::string(3000, 'd'));
  ASSERT_TRUE(dir.Run("7z a -tzip -mm=BZip2 b.zip data.txt && 7z a -tzip -mm=Deflate64 d.zip data.txt && "
                      "7z a -tzip -mm=LZMA l.zip data.txt && 7z a -tzip -mm=PPMd p.zip data.txt && "
                      "7z a -tzip -pSECRET -mem=AES256 a.zip data.txt"));
  struct Case { const char* file; const char* method; } cases[] = {
      {"b.zip", "BZip2"}, {"d.zip", "Deflate64"}, {"l.zip", "LZMA"}, {"p.zip", "PPMd"}, {"a.zip", "WinZip AES"}};
  for (const Case& c : cases) {
    const Listed l = ReadFile(dir / c.file);
    ASSERT_EQ(l.entries.size(), 3u) << c.file;
    EXPECT_EQ(archive::EntryMethodName(l.entries[0]), c.method) << c.file;
    // The central record keeps to the central-directory codes: no "MD unbekannt".
    EXPECT_GE(l.entries[1].Method, 80) << c.file;
    EXPECT_LE(l.entries[1].Method, 98) << c.file;
    EXPECT_EQ(archive::EntryMethodName(l.entries[1]), c.method) << c.file;
  }
}

TEST_F(RealWorld, ArjChaptersAreNoEntries) {
  dir.Write("Plain.Txt", "v1");
  ASSERT_TRUE(dir.Run("arj a -jb ch.arj Plain.Txt"));
  dir.Write("Plain.Txt", "version 2");
  dir.Write("other.txt", "o");
  ASSERT_TRUE(dir.Run("arj a -jb ch.arj Plain.Txt other.txt && arj a conv.arj other.txt && arj y conv.arj -jb"));
  // The reader: the main header, then the members of the current chapter, as ARJ lists them.
  const Listed l = ReadFile(dir / "ch.arj");
  EXPECT_EQ(Paths(l), (std::vector<std::string>{"ch.arj", "Plain.Txt", "other.txt"}));
  EXPECT_EQ(l.uncompressed, 10);
  EXPECT_EQ(Paths(ReadFile(dir / "conv.arj")), (std::vector<std::string>{"conv.arj", "other.txt"}));
  // ARJ's own listing says "[Chapters ON]" and lists "<<<002>>>": no entry either.
  for (const char* name : {"ch.arj", "conv.arj"}) {
    ASSERT_TRUE(dir.Run(std::string("arj l ") + name + " > list.txt"));
    archive::ArjListing listing;
    ASSERT_TRUE(listing.LoadFile(dir / "list.txt"));
    std::vector<std::string> names;
    ArchiveEntry e;
    while (listing.Next(e)) names.push_back(e.Name);
    EXPECT_EQ(names.size(), std::string(name) == "ch.arj" ? 2u : 1u) << name;
    for (const std::string& n : names) EXPECT_FALSE(archive::IsChapterLabel(n)) << n;
    EXPECT_EQ(archive::TotalUncompressed, std::string(name) == "ch.arj" ? 10 : 1) << name;
  }
}

// ARC 6 (no Debian tool lists it): an information item (an archive comment) first, then a
// member, a subdirectory whose data is an archive of its own with its own end mark, and a
// member after it. The items are no entries; the subdirectory is a path, its members in it.
TEST_F(RealWorld, Arc6InformationItemsAndSubdirectories) {
  fixtures::Bytes b;
  auto header = [&](unsigned type, const std::string& name, const std::string& data) {
    fixtures::Put8(b, 0x1A);
    fixtures::Put8(b, type);
    fixtures::PutText(b, name, 13);
    fixtures::Put32(b, static_cast<std::uint32_t>(data.size()));
    fixtures::Put16(b, (14 << 9) | (5 << 5) | 6);
    fixtures::Put16(b, 0);
    fixtures::Put16(b, 0);
    fixtures::Put32(b, static_cast<std::uint32_t>(data.size()));
    fixtures::PutText(b, data, data.size());
  };
  const std::string comment("\x0B\x00\x00comment\x00", 11);
  header(20, "ARCINFO", comment);
  header(2, "top.txt", "top!");
  fixtures::Bytes inner;
  std::swap(b, inner);
  header(2, "in.txt", "inside");
  fixtures::Put16(b, 0x001A);
  std::swap(b, inner);
  header(30, "subdir", std::string(inner.begin(), inner.end()));
  header(2, "after.txt", "after");
  fixtures::Put16(b, 0x001A);
  const Listed l = ReadBuffer("A6.ARC", b);
  EXPECT_EQ(l.kind, archive::KindArc);
  EXPECT_EQ(l.start, 0);
  EXPECT_EQ(Paths(l), (std::vector<std::string>{"TOP.TXT", "SUBDIR\\", "SUBDIR\\IN.TXT", "AFTER.TXT"}));
  EXPECT_EQ(l.uncompressed, 4 + 6 + 5);
  EXPECT_EQ(l.compressed, 4 + 6 + 5);
}

// arc on Linux stores the host names as they are: blanks, '+' and UTF-8 bytes fail the name
// test of the scan. A first member with such a name is still the archive's start, proven by
// the header behind it; a lone one is still an archive. A file of junk that merely starts
// with 1Ah and such a name is none.
TEST_F(RealWorld, ArcFirstMembersWithNamesOfOtherSystems) {
  dir.Write("+plus.txt", "p");
  dir.Write("a.txt", std::string(300, 'a'));
  dir.Write("M\xC3\xBCller.txt", "umlaut");
  ASSERT_TRUE(dir.Run("arc a p.arc +plus.txt a.txt && arc a u.arc M\xC3\xBCller.txt"));
  const Listed plus = ReadFile(dir / "p.arc");
  EXPECT_EQ(plus.start, 0);
  EXPECT_EQ(Paths(plus), (std::vector<std::string>{"+PLUS.TXT", "A.TXT"}));
  EXPECT_EQ(plus.uncompressed, 1 + 300);
  const Listed umlaut = ReadFile(dir / "u.arc");
  EXPECT_EQ(umlaut.kind, archive::KindArc);
  EXPECT_EQ(Paths(umlaut), (std::vector<std::string>{"M\xC3\xBCLLER.TXT"}));
  EXPECT_EQ(umlaut.uncompressed, 6);
  // Plausible sizes, but no header where the next one should start.
  fixtures::Bytes junk = {0x1A, 0x02, 'm', 'y', ' ', 'f', 0};
  junk.resize(400, 0x55);
  for (int k = 15; k < 29; ++k) junk[static_cast<std::size_t>(k)] = 0;
  junk[15] = 10;
  junk[25] = 20;
  EXPECT_EQ(ReadBuffer("J.ARC", junk).kind, archive::KindNone);
  junk[29 + 10] = 0x1A;  // the end mark where the next header stands: an archive after all
  junk[29 + 11] = 0;
  EXPECT_EQ(ReadBuffer("J.ARC", junk).kind, archive::KindArc);
}

// Unix times outside what DOS can hold (ARJ on Unix keeps them) become the first or last DOS
// instant, as Info-ZIP and 7-Zip store such files, never the date 0 (day 0 of month 0).
TEST_F(RealWorld, UnixTimesBeyondTheDosRangeStayDates) {
  const std::uint32_t first = archive::PackDosDateTime(1980, 1, 1, 0, 0, 0);
  const std::uint32_t last = archive::PackDosDateTime(2107, 12, 31, 23, 59, 58);
  const struct {
    std::int64_t unixSeconds;
    std::uint32_t dos;
  } cases[] = {{-86400, first}, {0, first}, {315532799, first}, {315532800, first},
               {315532802, first + 1}, {4354819198, last}, {4354819200, last}, {9000000000, last}};
  for (const auto& c : cases) EXPECT_EQ(archive::UnixTimeToDos(c.unixSeconds), c.dos) << c.unixSeconds;
  dir.Write("old.txt", "old");
  ASSERT_TRUE(dir.Run("touch -d '1975-03-04 05:06:07 UTC' old.txt && arj a old.arj old.txt"));
  const Listed l = ReadFile(dir / "old.arj");
  ASSERT_EQ(l.entries.size(), 2u);
  EXPECT_EQ(l.entries[1].DateTime, first);
}

// Directories longer than the 255 bytes a field keeps: the member's name is taken from the end
// of its whole stored name, the path is its directory cut to 80, and a directory entry stays a
// path (it showed as a member named after a piece of a directory).
TEST_F(RealWorld, MembersBehindLongDirectoriesKeepTheirNames) {
  const std::string d(200, 'd');
  dir.Write("s/" + d + "/" + d + "/file.txt", "long");
  dir.Write("s/top.txt", "top");
  ASSERT_TRUE(dir.Run("cd s && zip -q -r -D ../d.zip . && 7z a -tzip ../s.zip . && arj a -r ../a.arj ."));
  const std::string upper(200, 'D');
  for (const char* file : {"d.zip", "s.zip", "a.arj"}) {
    const Listed l = ReadFile(dir / file);
    std::vector<std::string> names, paths;
    for (const ArchiveEntry& e : l.entries) {
      if (e.Method == 169 || (e.Method >= 80 && e.Method <= 99)) continue;  // ARJ main header, ZIP directory
      names.push_back(e.Name);
      paths.push_back(e.Path);
    }
    const bool zip = std::string(file).ends_with(".zip");
    const std::string longName = zip ? "FILE.TXT" : "file.txt", shortName = zip ? "TOP.TXT" : "top.txt";
    const std::string cut = (zip ? upper : d).substr(0, 80);
    if (std::string(file) == "s.zip") {
      // 7-Zip stores both directories as entries of their own, before the files.
      EXPECT_EQ(names, (std::vector<std::string>{"", "", longName, shortName})) << file;
      EXPECT_EQ(paths, (std::vector<std::string>{cut, cut, cut, ""})) << file;
    } else {
      ASSERT_EQ(names.size(), 2u) << file;
      const std::size_t at = names[0] == shortName ? 1 : 0;
      EXPECT_EQ(names[at], longName) << file;
      EXPECT_EQ(paths[at], cut) << file;
      EXPECT_EQ(names[1 - at], shortName) << file;
    }
    EXPECT_EQ(l.uncompressed, 4 + 3) << file;
  }
}

// A FIFO under an archive name is no archive, and opening it does not wait for a writer. If
// the open does wait, a writer is opened so that it ends and the test can report it.
TEST_F(RealWorld, FifoIsNoArchiveAndDoesNotWait) {
  const std::string fifo = dir / "pipe.zip";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  auto opened = std::async(std::launch::async, [&] { return archive::OpenArchiveDirectory(fifo); });
  const bool answered = opened.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  int writer = -1;
  if (!answered) writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(opened.get());
  archive::CloseArchiveDirectory();
  if (writer >= 0) ::close(writer);
}

// ARJ keeps extended headers behind a basic header, each with its CRC, in a chain: the walk
// passes the whole chain, so the member after one (ARJ on Unix stores a link's target there)
// is not lost; a directory (file type 3) is a path.
TEST_F(RealWorld, ArjExtendedHeadersAndDirectories) {
  dir.Write("d/inner.txt", "inner");
  dir.Write("after.txt", "after");
  ASSERT_TRUE(dir.Run("ln -s after.txt link.txt && arj a -a1 -r x.arj '*'"));
  const Listed l = ReadFile(dir / "x.arj");
  // ARJ's Path has no closing backslash; a directory's Path is its whole path, with one.
  std::vector<std::string> paths;
  for (const ArchiveEntry& e : l.entries)
    paths.push_back(e.IsDirectory || e.Path.empty() ? e.Path + e.Name : e.Path + "\\" + e.Name);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"after.txt", "d\\d", "d\\inner.txt", "link.txt", "x.arj"}));
  const auto directory = std::find_if(l.entries.begin(), l.entries.end(), [](const ArchiveEntry& e) { return e.IsDirectory; });
  ASSERT_NE(directory, l.entries.end());
  EXPECT_EQ(directory->Path, "d\\");
  EXPECT_EQ(l.uncompressed, 5 + 5);
}

// An empty ZIP is its end record alone (22 bytes); a ZIP behind more than the scan covers is
// found from its end record; archives inside a tar, 7z, gzip or RAR file are not its members.
TEST_F(RealWorld, ZipFromItsEndAndForeignContainers) {
  fixtures::Bytes empty = {'P', 'K', 5, 6};
  empty.resize(22, 0);
  const Listed e = ReadBuffer("E.ZIP", empty);
  EXPECT_EQ(e.kind, archive::KindZip);
  EXPECT_EQ(e.entries.size(), 1u);  // the end record
  dir.Write("a.txt", "zipped text");
  dir.Write("dir/b.txt", "b");
  ASSERT_TRUE(dir.Run("zip -q -r in.zip a.txt dir && head -c 90000 /dev/zero | tr '\\0' 'j' > junk && "
                      "cat junk in.zip > far.zip && tar cf t.tar in.zip && gzip -c in.zip > g.gz && "
                      "7z a -mx0 s.7z in.zip && printf 'Rar!\\032\\007\\000' | cat - in.zip > r.rar"));
  const Listed far = ReadFile(dir / "far.zip");
  EXPECT_EQ(far.kind, archive::KindZip);
  EXPECT_EQ(far.start, 90000);
  EXPECT_EQ(Paths(far).size(), 3u * 2 + 1);  // local headers, central records, end record
  // The directory entry counts in no total.
  EXPECT_EQ(far.uncompressed, 11 + 1);
  for (const char* name : {"t.tar", "g.gz", "s.7z", "r.rar"}) EXPECT_EQ(ReadFile(dir / name).kind, 0) << name;
}

}  // namespace
