// Picking entries of an ARJ archive and extracting them with the real arj, through the headless
// screen: also an archive whose headers are read directly (not through ARJ's listing).
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "archive/directory_reader.h"
#include "dos/directory.h"
#include "arj_fixture.h"
#include "shell/archive_functions.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "dos/paths.h"
#include "shell/arj_run.h"
#include "shell/arj_switches.h"
#include "shell/listing.h"
#include "shell/pick.h"
#include "shell/selection.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "text/strings.h"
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

// Sets the main header's fields at offsets 16 and 20 to zero (with a new header CRC), so that
// the entries are read from the headers, not from ARJ's listing.
void ZeroMainHeaderFieldsOf(const std::string& hostArchive) {
  std::ifstream in(hostArchive, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(bytes.size(), 40u);
  const std::size_t size = static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8;
  for (std::size_t i = 16; i < 24; ++i) bytes[i] = 0;  // from the start of the header block
  const std::uint32_t crc = Crc32(bytes.substr(4, size));
  for (int i = 0; i < 4; ++i) bytes[4 + size + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
  std::ofstream(hostArchive, std::ios::binary) << bytes;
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

  void ZeroMainHeaderFields() { ZeroMainHeaderFieldsOf(Host("c/arc/TEST.ARJ")); }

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

// Garbling without a password would make a plain archive (ARJ "a" without -g) as if garbled.
TEST_F(PasswordLineTest, GarbleWithoutPasswordRunsNothing) {
  MakeFile("c/src/readme.txt", "hello");
  Session.SourcePath = "C:\\SRC";
  Session.FileSpec = "*.*";
  ui::HeadlessPushKey(ui::KeyEnter);  // an empty password
  ui::HeadlessPushKey(ui::KeySpace);  // the message
  shell::ArchiveByLetter('g');
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
  EXPECT_FALSE(Session.PasswordMode);
  // A password in ARJ_SW garbles all the same.
  Session.ArjSwValue = "-gGeheim";
  shell::ApplyArjSw();
  ui::HeadlessPushKey(ui::KeyEnter);
  ui::HeadlessPushKey(ui::KeySpace);  // the pause after ARJ
  shell::ArchiveByLetter('g');
  EXPECT_TRUE(shell::HasGarbledEntry(shell::ArchivePath()));
}

// Password mode asks before a directory is archived into an archive that does not exist yet.
TEST_F(PasswordLineTest, ArchivingADirectoryAsksInPasswordMode) {
  MakeDir("c/src/sub");
  MakeFile("c/src/sub/x.txt", "secret");
  ASSERT_EQ(dos::EnterDir("C:\\SRC"), 0);
  Session.UpdateMode = "a";
  Session.FileSpec = "*.*";
  Session.PasswordMode = true;
  ui::HeadlessPushKey(ui::KeyRight);  // from ".." to SUB
  ui::HeadlessPushKey(ui::KeyF10);    // chosen
  ui::HeadlessPushKeys("geheim\r");
  ui::HeadlessPushKey(ui::KeySpace);  // the pause after ARJ
  shell::ArchiveDirectory();
  EXPECT_TRUE(shell::HasGarbledEntry(shell::ArchivePath()));
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
}

}  // namespace

namespace {

// Members an old pick list could not tell apart: one name in two directories, and a name of 12
// characters beside a longer one that starts with it.
const std::vector<std::string> kLookAlikes = {"a.txt", "Sub/a.txt", "LongNameFile", "LongNameFile.extra"};

class MemberPickTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    Session.SourcePath = "C:\\SRC";
    Session.SelFilePath = "C:\\TMP\\TROVAM.SEL";
  }

  // TEST.ARJ with the members in this order; the files are gone afterwards.
  void MakeArchive(bool readFromHeaders) {
    std::filesystem::remove(Host("c/arc/TEST.ARJ"));
    std::filesystem::create_directories(Host("c/src/Sub"));
    for (const std::string& m : kLookAlikes) MakeFile("c/src/" + m, m);
    Session.FileSpec = "a.txt Sub\\a.txt LongNameFile LongNameFile.extra";
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
    for (const std::string& m : kLookAlikes) std::filesystem::remove(Host("c/src/" + m));
    if (readFromHeaders) ZeroMainHeaderFieldsOf(Host("c/arc/TEST.ARJ"));
  }

  // The stored names of the archive's members, from ARJ's verbose listing ("001) Sub/a.txt").
  std::set<std::string> Members(const std::string& archive = "c/arc/TEST.ARJ") {
    std::set<std::string> names;
    std::FILE* out = ::popen(("arj v '" + Host(archive) + "' 2>/dev/null").c_str(), "r");
    char line[512];
    while (out && std::fgets(line, sizeof line, out)) {
      std::string text(line);
      const std::size_t mark = text.find(") ");
      if (mark == 3 && std::isdigit(static_cast<unsigned char>(text[0]))) names.insert(text.substr(5, text.size() - 6));
    }
    if (out) ::pclose(out);
    return names;
  }

  // Picks line `index` of the pick list of `kind` and confirms, with the pause after the run.
  void PickLine(shell::PickKind kind, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) ui::HeadlessPushKey(ui::KeyDown, true);
    ui::HeadlessPushKey(ui::KeySpace);
    ui::HeadlessPushKey(ui::KeyEnter);
    ui::HeadlessPushKey(ui::KeySpace);
    shell::PickAndProcess(kind);
  }
};

TEST_F(MemberPickTest, DeletingAPickedMemberDeletesExactlyThatOne) {
  for (const bool readFromHeaders : {false, true}) {
    for (std::size_t picked = 0; picked < kLookAlikes.size(); ++picked) {
      MakeArchive(readFromHeaders);
      PickLine(shell::PickKind::Delete, picked);
      std::set<std::string> expected(kLookAlikes.begin(), kLookAlikes.end());
      expected.erase(kLookAlikes[picked]);
      EXPECT_EQ(Members(), expected) << kLookAlikes[picked] << (readFromHeaders ? " (headers)" : " (ARJ's listing)");
    }
  }
}

TEST_F(MemberPickTest, PickedMembersStayThePickedOnesForLaterFunctions) {
  MakeArchive(false);
  PickLine(shell::PickKind::Extract, 0);  // a.txt
  EXPECT_EQ(ReadFile(Host("c/src/a.txt")), "a.txt");
  EXPECT_FALSE(Exists(Host("c/src/Sub/a.txt")));
  EXPECT_FALSE(Exists(Host("c/src/LongNameFile")));
  ASSERT_EQ(Session.FileSpec, "!C:\\TMP\\TROVAM.SEL");
  // 4/3 on the selection the pick left: the same member, not its namesake.
  ui::HeadlessPushKey(ui::KeySpace);
  shell::ArchiveByLetter('d');
  EXPECT_EQ(Members(), (std::set<std::string>{"Sub/a.txt", "LongNameFile", "LongNameFile.extra"}));
}

TEST_F(MemberPickTest, MembersWithUnixNamesBeyondAsciiArePickedToo) {
  // ARJ on Linux stores UTF-8 names; the pick list shows them in CP437.
  for (const char* name : {"Müller.txt", "Übersicht langer Name.txt", "z.txt"}) MakeFile("c/src/" + std::string(name), name);
  ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && arj a ../arc/TEST.ARJ 'Müller.txt' 'Übersicht langer Name.txt' "
                         "z.txt >/dev/null").c_str()),
            0);
  std::filesystem::remove(Host("c/src/Müller.txt"));
  std::string list;
  ui::KeyHook = [&](ui::Key&) { if (list.empty()) list = ScreenDump(); };
  PickLine(shell::PickKind::Extract, 0);
  ui::KeyHook = nullptr;
  EXPECT_EQ(ReadFile(Host("c/src/Müller.txt")), "Müller.txt");
  EXPECT_NE(list.find(text::Utf8ToCp437("Müller.txt ")), std::string::npos) << list;
  EXPECT_NE(list.find(text::Utf8ToCp437("Übersicht l")), std::string::npos) << list;
  PickLine(shell::PickKind::Delete, 2);
  EXPECT_EQ(Members(), (std::set<std::string>{"Müller.txt", "Übersicht langer Name.txt"}));
}

TEST(DistinctMemberNames, RepeatedNamesShowTheirStoredNames) {
  const auto member = [](std::string name, std::string stored) {
    archive::ArchiveEntry e;
    e.Name = std::move(name);
    e.StoredName = std::move(stored);
    return e;
  };
  const std::vector<archive::ArchiveEntry> members = {
      member("a.txt", "a.txt"),
      member("a.txt", "Sub/a.txt"),
      member("LongNameFile", "LongNameFile"),
      member("LongNameFile", "LongNameFile.extra"),
      member("b.txt", "b.txt"),
      member("LongNameFile", "x/LongNameFile.extra"),
      member("LongNameFile", "y/LongNameFile.extra"),
  };
  EXPECT_EQ(shell::DistinctMemberNames(members),
            (std::vector<std::string>{"a.txt", "Sub\\a.txt", "LongNameFile", "\x11" "eFile.ext~1", "b.txt",
                                      "\x11" "eFile.ext~2", "\x11" "eFile.ext~3"}));
}

// An archive whose host name ARJ would read as a pattern: "[a].arj" beside "a.arj".
class PatternNamedArchiveTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    Session.SourcePath = "C:\\SRC";
    for (const char* name : {"f1", "f2"}) MakeFile("c/src/" + std::string(name), name);
    ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && arj a ../arc/a.arj f1 >/dev/null && arj a '../arc/[a].arj' f1 f2 >/dev/null").c_str()), 0);
    const std::string alias = dos::DosNameIn(Host("c/arc"), "[a].arj");
    Session.ArchiveName = "C:\\ARC\\" + text::BaseName(alias);
    Session.ArchiveExt = text::ExtPart(alias).substr(1);
    ASSERT_TRUE(Exists(Host("c/arc/a.arj")));
  }

  // The entries the shell's listing gives for the current archive.
  int EntryCount() {
    int count = 0;
    if (shell::OpenArchiveListing(shell::ArchivePath())) {
      archive::ArchiveEntry entry;
      while (shell::NextListedEntry(entry)) count += entry.Method != 169;
    }
    shell::CloseArchiveListing();
    return count;
  }
};

TEST_F(PatternNamedArchiveTest, EveryCommandWorksOnThatArchive) {
  const std::string plain = ReadFile(Host("c/arc/a.arj"));
  // Adding takes the name as it stands: no archive "[[]a].arj" appears.
  MakeFile("c/src/f3", "f3");
  Session.FileSpec = "F3";
  ui::HeadlessPushKey(ui::KeySpace);
  shell::ArchiveByLetter('u');
  // The listing of the pick list and a delete reach "[a].arj".
  EXPECT_EQ(EntryCount(), 3);
  Session.FileSpec = "F1";
  ui::HeadlessPushKey(ui::KeySpace);
  shell::ArchiveByLetter('d');
  std::filesystem::remove(Host("c/src/f2"));
  Session.FileSpec = "F2";
  ui::HeadlessPushKey(ui::KeySpace);
  shell::ArchiveByLetter('x');
  EXPECT_EQ(ReadFile(Host("c/src/f2")), "f2");
  EXPECT_EQ(EntryCount(), 2);  // f2 and f3
  EXPECT_EQ(ReadFile(Host("c/arc/a.arj")), plain);
  EXPECT_FALSE(Exists(Host("c/arc/[[]a].arj")));
}

}  // namespace

namespace {

// A file specification of 8.3 aliases archives long-named files; once the files are gone, the
// same file pattern must still name those members.
class AliasSpecTest : public ArjDriveTest {
 protected:
  const std::vector<std::string> kFiles = {"Erster Bericht.txt", "Erste Liste.txt", "plain.txt",
                                           "Zweiter Bericht.txt"};
  void SetUp() override {
    ArjDriveTest::SetUp();
    Session.SourcePath = "C:\\SRC";
    std::string spec;
    for (const std::string& f : kFiles) {
      MakeFile("c/src/" + f, f);
      spec += (spec.empty() ? "" : " ") + dos::DosNameIn(Host("c/src"), f);
    }
    Session.FileSpec = spec;
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
    RemoveFiles();
  }
  void RemoveFiles() {
    for (const std::string& f : kFiles) std::filesystem::remove(Host("c/src/" + f));
  }
};

TEST_F(AliasSpecTest, ExtractingByTheAliasesTakesEveryArchivedFile) {
  ASSERT_NE(Session.FileSpec.find('~'), std::string::npos) << Session.FileSpec;
  ui::HeadlessPushKey(ui::KeySpace);  // the pause
  shell::ArchiveByLetter('x');
  for (const std::string& f : kFiles) EXPECT_EQ(ReadFile(Host("c/src/" + f)), f);
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);  // no box: every name was processed
}

TEST_F(AliasSpecTest, NamesArjPassedOverAreToldAfterThePause) {
  Session.FileSpec += " NICHTDA.TXT WEG~1.TXT *.DOC";
  std::vector<std::string> boxes;
  ui::KeyHook = [&](ui::Key&) { boxes.push_back(ScreenDump()); };
  ui::HeadlessPushKey(ui::KeySpace);  // the pause
  ui::HeadlessPushKey(ui::KeySpace);  // the box
  shell::ArchiveByLetter('x');
  ui::KeyHook = nullptr;
  for (const std::string& f : kFiles) EXPECT_EQ(ReadFile(Host("c/src/" + f)), f);
  ASSERT_EQ(boxes.size(), 1u);  // the pause is timed and passes no hook: this is the box
  EXPECT_NE(boxes[0].find("Nicht verarbeitet"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("NICHTDA.TXT  WEG~1.TXT"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find("*.DOC"), std::string::npos);  // a pattern may rightly match nothing
}

// A multi-volume archive listed from a continuation volume, its output redirected.
TEST_F(ArjDriveTest, ListingOfAVolumeGoesThroughEveryVolume) {
  std::mt19937 random(11);
  std::string noise(150000, ' ');
  for (char& c : noise) c = static_cast<char>(random());
  MakeFile("c/src/big1", noise);
  MakeFile("c/src/big2", noise.substr(1) + "x");
  MakeFile("c/src/small.txt", "small");
  ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && arj a -v100000 -y ../arc/VOL.ARJ big1 big2 small.txt >/dev/null").c_str()), 0);
  ASSERT_TRUE(Exists(Host("c/arc/VOL.A03")));
  Session.ArchiveName = "C:\\ARC\\VOL";
  Session.ArchiveExt = "A01";
  Session.FileSpec = "*.*";
  EXPECT_EQ(shell::RunArjLineDirect(shell::ListLine("C:\\TMP\\LIST.TXT", false)), 0);
  const std::string listing = ReadFile(Host("c/tmp/LIST.TXT"));
  for (const char* volume : {"VOL.A01", "VOL.A02", "VOL.A03"})
    EXPECT_NE(listing.find(volume), std::string::npos) << volume << "\n" << listing;
  EXPECT_NE(listing.find("small.txt"), std::string::npos) << listing;
}

// The compression status line of a ZIP archive: every member counted once.
TEST_F(ArjDriveTest, CompressionFiguresCountEachZipMemberOnce) {
  MakeFile("c/src/a.txt", std::string(1000, 'a'));
  MakeFile("c/src/b.txt", std::string(3000, 'b'));
  ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && zip -q -X ../arc/T.ZIP a.txt b.txt").c_str()), 0);
  const shell::CompressionFigures figures = shell::ArchiveCompression("C:\\ARC\\T.ZIP");
  ASSERT_TRUE(figures.Valid);
  EXPECT_EQ(figures.TotalUncompressed, 4000);
  EXPECT_LT(figures.TotalCompressed, 4000);
  EXPECT_GT(figures.Rate, 50);
}

}  // namespace
