// Picking entries of an ARJ archive and extracting them with the real arj, through the headless
// screen: also an archive whose headers are read directly (not through ARJ's listing).
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <cctype>
#include <cstdint>
#include <fstream>

#include "archive/directory_reader.h"
#include "arj_fixture.h"
#include "shell/archive_functions.h"
#include "shell/arj_compose.h"
#include "shell/arj_run.h"
#include "shell/listing.h"
#include "shell/selection.h"
#include "ui/backend.h"
#include "ui/keys.h"

namespace {

using config::Session;

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

class PickTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    MakeFile("c/src/one.txt", "one");
    MakeFile("c/src/two.txt", "two");
    MakeFile("c/src/three.txt", "three");
    Session.SourcePath = "C:\\SRC";
    Session.FileSpec = "*.*";
    Session.SelFilePath = "C:\\TMP\\TROVAM.SEL";
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) std::remove(Host("c/src/" + std::string(name)).c_str());
  }

  // Sets the main header's fields at offsets 16 and 20 to zero (with a new header CRC), so that
  // the entries are read from the headers, not from ARJ's listing.
  void ZeroMainHeaderFields() {
    std::string bytes = ReadFile(Host("c/arc/TEST.ARJ"));
    ASSERT_GT(bytes.size(), 40u);
    const std::size_t size = static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8;
    for (std::size_t i = 16; i < 24; ++i) bytes[i] = 0;  // from the start of the header block
    const std::uint32_t crc = Crc32(bytes.substr(4, size));
    for (int i = 0; i < 4; ++i) bytes[4 + size + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
    std::ofstream(Host("c/arc/TEST.ARJ"), std::ios::binary) << bytes;
  }

  // The entry names in archive order, as the pick list shows them.
  std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    EXPECT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
    archive::ArchiveEntry entry;
    while (shell::NextListedEntry(entry))
      if (entry.Method != 169) names.push_back(entry.Name);
    shell::CloseArchiveListing();
    return names;
  }

  // Extracts the first and the third entry of the pick list and checks the result.
  void ExtractFirstAndThird() {
    std::vector<std::string> names = EntryNames();
    ASSERT_EQ(names.size(), 3u);
    // The header reader gives the names upper-cased; the files are the lower-case originals.
    for (std::string& name : names)
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ui::HeadlessPushKey(ui::KeySpace);
    ui::HeadlessPushKey(ui::KeyDown, true);
    ui::HeadlessPushKey(ui::KeySpace);
    ui::HeadlessPushKey(ui::KeyEnter);
    ui::HeadlessPushKey(ui::KeySpace);  // the pause after the run
    shell::PickAndProcess(shell::PickKind::Extract);
    EXPECT_EQ(ReadFile(Host("c/src/" + names[0])), names[0].substr(0, names[0].size() - 4));
    EXPECT_FALSE(Exists(Host("c/src/" + names[1])));
    EXPECT_EQ(ReadFile(Host("c/src/" + names[2])), names[2].substr(0, names[2].size() - 4));
    EXPECT_FALSE(Exists(Host("c/" + names[0])));  // not into the current directory
    EXPECT_TRUE(Exists(Host("c/tmp/TROVAM.SEL")));
  }
};

TEST_F(PickTest, PickedEntriesAreExtractedIntoTheSourceDirectory) {
  ExtractFirstAndThird();
  EXPECT_EQ(Session.FileSpec, "!C:\\TMP\\TROVAM.SEL");
  // ARJ's listing gives the exact names: the selection file holds them as they are.
  const std::vector<std::string> names = EntryNames();
  EXPECT_EQ(ReadFile(Host("c/tmp/TROVAM.SEL")), names[0] + "\n" + names[2] + "\n");
  EXPECT_FALSE(Exists(Host("c/tmp/TROVAM.$$$")));
  EXPECT_FALSE(Exists(Host("c/tmp/ZKCFI.$$$")));
}

TEST_F(PickTest, ArchiveReadFromItsHeadersCanBePicked) {
  ZeroMainHeaderFields();
  ASSERT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
  EXPECT_FALSE(shell::ListingMode);
  EXPECT_EQ(archive::ArchiveKind, archive::KindArj);
  shell::CloseArchiveListing();
  ExtractFirstAndThird();
}

TEST_F(PickTest, EscInTheListRunsNothing) {
  ui::HeadlessPushKey(ui::KeySpace);
  ui::HeadlessPushKey(ui::KeyEsc);
  const std::string before = Session.FileSpec;
  shell::PickAndProcess(shell::PickKind::Delete);
  EXPECT_EQ(Session.FileSpec, before);
  EXPECT_FALSE(Exists(Host("c/tmp/TROVAM.$$$")));
  EXPECT_FALSE(Exists(Host("c/tmp/ZKCFI.$$$")));
  ASSERT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
  int entries = 0;
  archive::ArchiveEntry entry;
  while (shell::NextListedEntry(entry)) entries += entry.Method != 169;
  shell::CloseArchiveListing();
  EXPECT_EQ(entries, 3);
}

}  // namespace

namespace {

TEST_F(PickTest, PrintingToAFileWritesArjsOutputThere) {
  Session.FileSpec = "one.txt";
  Session.PrinterName = "C:\\TMP\\DRUCK.TXT";
  Session.PrinterPort = 255;  // a file is always ready
  ui::HeadlessPushKey(ui::KeySpace);  // the pause after the run
  shell::PrintContents();
  const std::string printed = ReadFile(Host("c/tmp/DRUCK.TXT"));
  EXPECT_NE(printed.find("Extracting one.txt"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("two.txt"), std::string::npos) << printed;
  EXPECT_FALSE(Exists(Host("c/tmp/TROVAM.PRN")));
}

}  // namespace

namespace {

// Names that are ARJ wildcards must stand only for themselves when picked.
class WildcardNameTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    for (const char* name : {"a*", "abc.txt", "ab.txt"}) MakeFile("c/src/" + std::string(name), name);
    Session.SourcePath = "C:\\SRC";
    Session.FileSpec = "*.*";
    Session.SelFilePath = "C:\\TMP\\TROVAM.SEL";
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  }

  std::set<std::string> EntryNames() {
    std::set<std::string> names;
    EXPECT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
    archive::ArchiveEntry entry;
    while (shell::NextListedEntry(entry))
      if (entry.Method != 169) names.insert(entry.Name);
    shell::CloseArchiveListing();
    return names;
  }

  // Index of an entry in the pick list (archive order).
  int PickIndexOf(const std::string& wanted) {
    EXPECT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
    int index = 0, found = -1;
    archive::ArchiveEntry entry;
    while (shell::NextListedEntry(entry)) {
      if (entry.Method == 169) continue;
      if (entry.Name == wanted) found = index;
      ++index;
    }
    shell::CloseArchiveListing();
    return found;
  }
};

TEST_F(WildcardNameTest, DeletingAnEntryNamedLikeAPatternDeletesOnlyIt) {
  ASSERT_EQ(EntryNames(), (std::set<std::string>{"a*", "abc.txt", "ab.txt"}));
  const int index = PickIndexOf("a*");
  ASSERT_GE(index, 0);
  for (int i = 0; i < index; ++i) ui::HeadlessPushKey(ui::KeyDown, true);
  ui::HeadlessPushKey(ui::KeySpace);
  ui::HeadlessPushKey(ui::KeyEnter);
  ui::HeadlessPushKey(ui::KeySpace);  // the pause after the run
  shell::PickAndProcess(shell::PickKind::Delete);
  EXPECT_EQ(EntryNames(), (std::set<std::string>{"abc.txt", "ab.txt"}));
}

TEST_F(WildcardNameTest, ListFileNamesNoOtherFiles) {
  // A host name with a line break would read as two names; one with "*" as a pattern.
  MakeFile("c/src/x\nab.txt", "sneaky");
  ASSERT_TRUE(shell::WriteNameList("C:\\TMP\\L.$$$", {shell::ArjExactListLine("a*"), shell::ArjExactListLine("x\nab.txt")}));
  EXPECT_EQ(ReadFile(Host("c/tmp/L.$$$")), "a[*]\n");
  Session.ArchiveName = "C:\\ARC\\PICKED";
  Session.FileSpec = "!C:\\TMP\\L.$$$";
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  EXPECT_EQ(EntryNames(), (std::set<std::string>{"a*"}));
}

TEST_F(WildcardNameTest, ListFileIsNotWrittenThroughAPlantedLink) {
  MakeFile("c/victim.txt", "keep");
  ASSERT_EQ(symlink(Host("c/victim.txt").c_str(), Host("c/tmp/TROVAM.SEL").c_str()), 0);
  EXPECT_FALSE(shell::WriteNameList("C:\\TMP\\TROVAM.SEL", {"abc.txt"}));
  EXPECT_EQ(ReadFile(Host("c/victim.txt")), "keep");
}

}  // namespace

namespace {

class PasswordLineTest : public ArjDriveTest {};

TEST_F(PasswordLineTest, QuoteInAPasswordRunsNothing) {
  MakeFile("c/src/readme.txt", "hello");
  Session.SourcePath = "C:\\SRC";
  Session.FileSpec = "*.*";
  // The quotes would end the password word and start a switch of their own.
  ui::HeadlessPushKeys("x\" -y\"\r");
  for (int i = 0; i < 4; ++i) ui::HeadlessPushKey(ui::KeySpace);
  shell::ArchiveByLetter('g');
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_TRUE(Exists(Host("c/src/readme.txt")));
}

}  // namespace
