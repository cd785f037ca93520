// The real arj run through RunArj on real files: archiving, listing, testing, a garbled archive,
// the debug display, a hostile archive name, and the entry listing over ARJ and the reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>

#include "dos/directory.h"

#include "archive/directory_reader.h"
#include "shell/arj_compose.h"
#include "shell/arj_fixture.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/listing.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/keys.h"

namespace {

using namespace text::literals;
using config::Session;

class ArjRunTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    MakeFile("c/src/readme.txt", "hello hello hello hello");
    MakeFile("c/src/Doc.TXT", "a document");
    MakeFile("c/src/notes.md", "notes");
    MakeFile("c/src/.hidden", "a dot-file");
    MakeDir("c/src/sub");
    MakeFile("c/src/sub/inner.txt", "inside");
    Session.SourcePath = "C:\\SRC";
    Session.FileSpec = "*.*";
  }

  // One word of an ARJ command line at its position, as the bridge hands it to the host: the
  // host words land in words_.
  bool Word(std::string_view word, std::size_t position) {
    words_.clear();
    return shell::TranslateArjWord("Z:\\USR\\BIN\\ARJ.EXE", word, position, words_);
  }
  std::vector<std::string> words_;

  // Names the entry listing gives for the current archive.
  static std::set<std::string> ListedNames(bool* arjListing = nullptr) {
    std::set<std::string> names;
    EXPECT_TRUE(shell::OpenArchiveListing(shell::ArchivePath()));
    if (arjListing) *arjListing = shell::ListingMode;
    archive::ArchiveEntry entry;
    while (shell::NextListedEntry(entry))
      if (entry.Method != 169 && shell::StartsLikeDosName(entry.Name)) names.insert(entry.Name);
    shell::CloseArchiveListing();
    return names;
  }
};

TEST_F(ArjRunTest, ArchiveListAndTestWithTheRealArj) {
  Session.SubdirSwitch = " -r";
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  ASSERT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
  bool throughArj = false;
  // Dot-files stay out, as DOS ARJ never sees hidden files.
  EXPECT_EQ(ListedNames(&throughArj), (std::set<std::string>{"Doc.TXT", "inner.txt", "notes.md", "readme.txt"}));
  EXPECT_TRUE(throughArj);
  EXPECT_FALSE(Exists(Host("c/tmp/ZKCFI.$$$")));
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");  // back from the source directory

  Session.SubdirSwitch.clear();
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("t")), 0);

  const shell::CompressionFigures figures = shell::ArchiveCompression(shell::ArchivePath());
  EXPECT_TRUE(figures.Valid);
  EXPECT_EQ(figures.TotalUncompressed, 23 + 10 + 5 + 6);
  EXPECT_EQ(figures.Rate, archive::CompressionRate(figures.TotalUncompressed, figures.TotalCompressed));
}

TEST_F(ArjRunTest, DosPatternsMatchWithoutRegardToCase) {
  Session.FileSpec = "*.TXT README.*";
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  EXPECT_EQ(ListedNames(), (std::set<std::string>{"Doc.TXT", "readme.txt"}));

  Session.SourcePath = "C:\\OUT";
  Session.FileSpec = "DOC.TXT";
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("e")), 0);
  EXPECT_EQ(ReadFile(Host("c/out/Doc.TXT")), "a document");
  EXPECT_FALSE(Exists(Host("c/out/readme.txt")));
}

TEST_F(ArjRunTest, ArjFailureIsNotSuccess) {
  Session.ArchiveName = "C:\\ARC\\NICHTDA";
  EXPECT_GT(shell::RunArj(shell::LetterCommandPart("t")), 0);
}

TEST_F(ArjRunTest, PasswordIsNeverShownOnTheScreen) {
  std::string seen;
  ui::SetKeyHook([&](ui::Key&) { seen += ui::ScreenText(15); });
  ui::HeadlessPushKeys("geheim\r");
  ui::Key key = 0;
  EXPECT_EQ(shell::AskPassword(key), "geheim");
  ui::SetKeyHook({});
  EXPECT_EQ(seen.find("geheim"), std::string::npos);
  EXPECT_NE(seen.find("******"), std::string::npos);
}

TEST_F(ArjRunTest, GarbledArchiveNeedsItsPassword) {
  Session.PasswordMode = true;
  ui::HeadlessPushKeys("geheim\r");
  ASSERT_FALSE(shell::PasswordCheck(shell::ArchivePath()));
  EXPECT_EQ(Session.PasswordSwitch, " -ggeheim");
  Session.FileSpec = "readme.txt";
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  Session.PasswordMode = false;
  EXPECT_TRUE(shell::HasGarbledEntry(shell::ArchivePath()));

  // F10 in the password field: nothing is to run, no password carried over.
  ui::HeadlessPushKey(ui::KeyF10, true);
  EXPECT_TRUE(shell::PasswordCheck(shell::ArchivePath()));
  EXPECT_EQ(Session.PasswordSwitch, "");

  Session.SourcePath = "C:\\OUT";
  ui::HeadlessPushKeys("falsch\r");
  ASSERT_FALSE(shell::PasswordCheck(shell::ArchivePath()));
  EXPECT_NE(shell::RunArj(shell::LetterCommandPart("t")), 0);

  ui::HeadlessPushKeys("geheim\r");
  ASSERT_FALSE(shell::PasswordCheck(shell::ArchivePath()));
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("x")), 0);
  EXPECT_EQ(ReadFile(Host("c/out/readme.txt")), "hello hello hello hello");
  // The password went to ARJ on its command line only.
  for (const auto& file : std::filesystem::recursive_directory_iterator(Host("c/tmp")))
    EXPECT_EQ(ReadFile(file.path().string()).find("geheim"), std::string::npos) << file.path();
}

TEST_F(ArjRunTest, HostileArchiveNameRunsNothingElse) {
  Session.ArchiveName = "C:\\ARC\\a;touch PWNED $(id)";
  Session.FileSpec = "readme.txt";
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  EXPECT_TRUE(Exists(Host("c/arc/a;touch PWNED $(id).ARJ")));
  // Through the command processor as well: the listing line is redirected.
  EXPECT_EQ(ListedNames(), (std::set<std::string>{"readme.txt"}));
  for (const char* dir : {"", "c", "c/src", "c/arc", "c/tmp"}) EXPECT_FALSE(Exists(Host(std::string(dir) + "/PWNED"))) << dir;
}

TEST_F(ArjRunTest, DebugDisplayShowsTheLineMaskedAndTheExitCode) {
  Session.DebugMode = true;
  Session.ArchiveName = "C:\\ARC\\T";
  Session.PasswordSwitch = " -ggeheim";
  dos::SetEnvVar("ARJ_SW", "-y -gauchgeheim");
  ui::HeadlessPushKeys("\r\r");
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  EXPECT_EQ(ui::ScreenText(2, 1, 52), "Es wird versucht, folgenden ARJ-Befehl auszuführen: "_dos);
  EXPECT_EQ(ui::ScreenText(4, 1, 55), "Z:\\USR\\BIN\\ARJ.EXE a C:\\ARC\\T.ARJ *.* -g***   -wC:\\TMP ");
  EXPECT_EQ(ui::ScreenText(6, 1, 52), "Die Umgebungsvariable ARJ_SW hat den Wert: -y -g*** ");
  EXPECT_EQ(ui::ScreenText(8, 1, 40), "Bitte Taste drücken... ([Esc] = Abbruch)"_dos);
  EXPECT_EQ(ui::ScreenText(11, 1, 43), "ARJ hat folgenden Fehlercode ausgegeben: 0 ");
  EXPECT_EQ(ui::ScreenText(14, 1, 23), "Bitte Taste drücken..."_dos + " ");
  EXPECT_EQ(ScreenDump().find("geheim"), std::string::npos);
}

TEST_F(ArjRunTest, EscInTheDebugDisplayRunsNothing) {
  Session.DebugMode = true;
  ui::HeadlessPushKey(ui::KeyEsc);
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("a")), -1);
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_EQ(ScreenDump().find("Fehlercode"), std::string::npos);
}

TEST_F(ArjRunTest, ZipIsReadByTheReaderWithoutArj) {
  ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && zip -q ../arc/TEST.ZIP readme.txt notes.md").c_str()), 0);
  Session.ArchiveExt = "ZIP";
  Session.ArjMissing = true;  // the reader needs no ARJ
  bool throughArj = true;
  EXPECT_EQ(ListedNames(&throughArj), (std::set<std::string>{"README.TXT", "NOTES.MD"}));
  EXPECT_FALSE(throughArj);
}

TEST_F(ArjRunTest, ArjArchiveCannotBeListedWithoutArj) {
  Session.FileSpec = "readme.txt";
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  Session.ArjMissing = true;
  EXPECT_FALSE(shell::OpenArchiveListing(shell::ArchivePath()));
  shell::CloseArchiveListing();
  EXPECT_FALSE(shell::HasGarbledEntry(shell::ArchivePath()));
}

TEST_F(ArjRunTest, FreeParametersRunOutsideTheSourceDirectory) {
  ui::HeadlessPushKeys("a C:\\ARC\\FREI.ARJ C:\\SRC\\README.TXT\r");
  shell::RunArjWithParameters();
  EXPECT_TRUE(Exists(Host("c/arc/FREI.ARJ")));
  Session.ArchiveName = "C:\\ARC\\FREI";
  EXPECT_EQ(ListedNames(), (std::set<std::string>{"readme.txt"}));
}

TEST_F(ArjRunTest, CommonFramePutsEverythingBack) {
  Session.SelectionDir = "C:\\SRC";
  Session.SubdirSwitch = " -r";
  Session.SfxSwitch = "-je";
  shell::ArchiveFrameOptions options;
  options.EmptySfxForRun = true;
  bool ran = false;
  EXPECT_TRUE(shell::RunArchiveFunction(options, [&] {
    ran = true;
    EXPECT_EQ(dos::GetCurrentDir(), "C:\\SRC");
    EXPECT_EQ(Session.SfxSwitch, "");
    EXPECT_EQ(Session.SubdirSwitch, "");
    return 0;
  }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(Session.SfxSwitch, "-je");
  EXPECT_EQ(Session.SubdirSwitch, "");  // a selection stays without subdirectories
  EXPECT_EQ(Session.SelectionDir, "");

  Session.ArjMissing = true;
  std::string missing;
  const auto saved = shell::ArjServices;
  shell::ArjServices.FileNotFoundBox = [&](std::string_view name) { missing = name; };
  ran = false;
  EXPECT_FALSE(shell::RunArchiveFunction(options, [&] { ran = true; return 0; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(missing, "ARJ.EXE");
  shell::ArjServices = saved;
}

TEST_F(ArjRunTest, TotalsOfHugeArchivesDoNotWrap) {
  Session.FileSpec = "readme.txt";
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  // An ARJ whose listing names three members of 2 000 000 000 bytes each: past 32 bits in sum.
  MakeDir("c/bin");
  const std::string line = "------------ ---------- ---------- ----- ----------------- -------------- -----";
  MakeFile("c/bin/arj",
           "#!/bin/sh\ncat <<'EOF'\nFilename       Original Compressed Ratio DateTime modified Attributes/GUA BPMGS\n" +
               line +
               "\nbig1.dat     2000000000 1000000000 0.500 26-12-22 04:18:53 -rw-r--r-- ---   1  \n"
               "big2.dat     2000000000 1000000000 0.500 93-12-24 23:59:58 -rw-r--r-- ---   1  \n"
               "big3.dat     2000000000 1000000000 0.500 93-12-24 23:59:58 -rw-r--r-- ---   1  \n" +
               line.substr(0, 40) + "\nEOF\n");
  ASSERT_EQ(chmod(Host("c/bin/arj").c_str(), 0755), 0);
  Session.ArjPath = "C:\\BIN\\ARJ.EXE";
  const shell::CompressionFigures figures = shell::ArchiveCompression(shell::ArchivePath());
  EXPECT_TRUE(figures.Valid);
  EXPECT_EQ(figures.TotalUncompressed, 6000000000LL);
  EXPECT_EQ(figures.TotalCompressed, 3000000000LL);
  EXPECT_EQ(figures.Rate, 50);
  EXPECT_FALSE(Exists(Host("c/tmp/ZKCFI.$$$")));
}

TEST_F(ArjRunTest, StatusTotalsAreKeptWhileTheArchiveIsUnchanged) {
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  // ARJ as the status line runs it, counting its runs.
  MakeDir("c/bin");
  MakeFile("c/bin/arj", "#!/bin/sh\necho run >>'" + Host("runs") + "'\nexec /usr/bin/arj \"$@\"\n");
  ASSERT_EQ(chmod(Host("c/bin/arj").c_str(), 0755), 0);
  Session.ArjPath = "C:\\BIN\\ARJ.EXE";
  const auto runs = [&] { return ReadFile(Host("runs")).size() / 4; };
  const std::string archive = Host("c/arc/TEST.ARJ");

  const shell::CompressionFigures first = shell::KeptArchiveCompression(shell::ArchivePath());
  ASSERT_TRUE(first.Valid);
  EXPECT_EQ(first.TotalUncompressed, 23 + 10 + 5);
  const shell::CompressionFigures again = shell::KeptArchiveCompression(shell::ArchivePath());
  EXPECT_EQ(runs(), 1u);
  EXPECT_EQ(again.TotalUncompressed, first.TotalUncompressed);
  EXPECT_EQ(again.TotalCompressed, first.TotalCompressed);

  // Changed: listed again. Its times put back as they were: the change time still differs.
  struct stat before {};
  ASSERT_EQ(stat(archive.c_str(), &before), 0);
  MakeFile("c/src/notes.md", "other notes, longer");
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  EXPECT_EQ(shell::KeptArchiveCompression(shell::ArchivePath()).TotalUncompressed, 23 + 10 + 19);
  EXPECT_EQ(runs(), 3u);  // the update and the listing
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, archive.c_str(), times, 0), 0);
  shell::KeptArchiveCompression(shell::ArchivePath());
  EXPECT_EQ(runs(), 4u);
  shell::KeptArchiveCompression(shell::ArchivePath());
  EXPECT_EQ(runs(), 4u);
  // A copy put in its place, with the same times: another file.
  std::filesystem::copy_file(archive, Host("c/arc/COPY.ARJ"));
  ASSERT_EQ(utimensat(AT_FDCWD, Host("c/arc/COPY.ARJ").c_str(), times, 0), 0);
  ASSERT_EQ(std::rename(Host("c/arc/COPY.ARJ").c_str(), archive.c_str()), 0);
  shell::KeptArchiveCompression(shell::ArchivePath());
  EXPECT_EQ(runs(), 5u);
  // A directory spelt as the DOS path is: the path names another place now, without an archive.
  MakeDir("c/ARC");
  EXPECT_FALSE(shell::KeptArchiveCompression(shell::ArchivePath()).Valid);
}

TEST_F(ArjRunTest, WordsOfAnArjCommandForTheHost) {
  MakeFile("c/src/Lange Datei.txt", "long name");
  ASSERT_EQ(dos::ChangeDir("C:\\SRC"), 0);
  const std::string alias = dos::DosNameIn(Host("c/src"), "Lange Datei.txt");
  EXPECT_TRUE(Word("a", 1));
  EXPECT_EQ(words_, (std::vector<std::string>{"a", "-x.*"}));
  EXPECT_FALSE(Word("-r", 2));                 // switches: the launcher's rules
  EXPECT_FALSE(Word("C:\\ARC\\TEST.ARJ", 3));  // the archive likewise
  EXPECT_TRUE(Word("README.TXT", 4));
  EXPECT_EQ(words_, (std::vector<std::string>{"readme.txt"}));  // an existing file by its host name
  EXPECT_TRUE(Word(alias, 5));
  EXPECT_EQ(words_, (std::vector<std::string>{"Lange Datei.txt"}));
  EXPECT_TRUE(Word("SUB\\*.TXT", 6));
  EXPECT_EQ(words_, (std::vector<std::string>{"sub/*.[tT][xX][tT]"}));  // stays relative
  EXPECT_TRUE(Word("README.*", 7));
  EXPECT_EQ(words_, (std::vector<std::string>{"[rR][eE][aA][dD][mM][eE].*"}));  // no bare README here
  EXPECT_FALSE(Word("!C:\\TMP\\TROVAM.$$$", 8));
  EXPECT_TRUE(Word("-gC:\\X", 9));  // a password that looks like a path stays as it is
  EXPECT_EQ(words_, (std::vector<std::string>{"-gC:\\X"}));
  EXPECT_TRUE(Word("-jq+2-C:\\X y", 10));  // so does a search text
  EXPECT_EQ(words_, (std::vector<std::string>{"-jq+2-C:\\X y"}));

  EXPECT_TRUE(Word("x", 1));
  EXPECT_EQ(words_, (std::vector<std::string>{"x"}));
  EXPECT_TRUE(Word("C:\\ARC\\TEST.ARJ", 2));  // ARJ would expand a wildcard in its name
  EXPECT_EQ(words_, (std::vector<std::string>{Host("c/arc/TEST.ARJ")}));
  EXPECT_TRUE(Word("C:\\OUT\\", 3));
  EXPECT_EQ(words_, (std::vector<std::string>{Host("c/out/")}));
  EXPECT_TRUE(Word("BRIEF.*", 4));  // archive entries: with and without extension
  EXPECT_EQ(words_, (std::vector<std::string>{"[bB][rR][iI][eE][fF]", "[bB][rR][iI][eE][fF].*"}));
  ASSERT_EQ(dos::ChangeDir("C:\\"), 0);
}

// DOS ARJ stores C:\SRC\SUB\X.TXT as SRC\SUB\X.TXT, whatever the current directory: an absolute
// file pattern on the current drive reaches ARJ by way of the drive's root ("../src/sub/..."),
// whose "../" ARJ drops when it stores the name. Another drive's path stays absolute.
TEST_F(ArjRunTest, AbsolutePatternsOnTheCurrentDriveAreStoredBelowTheDriveRoot) {
  MakeFile("c/src/sub/deep.txt", "deep");
  ASSERT_EQ(dos::ChangeDir("C:\\SRC\\SUB"), 0);
  EXPECT_TRUE(Word("u", 1));
  Word("C:\\ARC\\TEST.ARJ", 2);
  EXPECT_TRUE(Word("C:\\SRC\\SUB\\*.TXT", 3));
  EXPECT_EQ(words_, (std::vector<std::string>{"../../src/sub/*.[tT][xX][tT]"}));
  EXPECT_TRUE(Word("C:\\SRC\\SUB\\DEEP.TXT", 4));
  EXPECT_EQ(words_, (std::vector<std::string>{"../../src/sub/deep.txt"}));
  EXPECT_TRUE(Word("\\*.*", 5));
  EXPECT_EQ(words_, (std::vector<std::string>{"../../*"}));
  EXPECT_TRUE(Word("Z:\\TMP\\*.*", 6));
  EXPECT_EQ(words_, (std::vector<std::string>{"/tmp/*"}));
  // Commands that read the archive match stored names: their paths are not rewritten.
  EXPECT_TRUE(Word("x", 1));
  Word("C:\\ARC\\TEST.ARJ", 2);
  EXPECT_TRUE(Word("C:\\SRC\\*.TXT", 3));
  EXPECT_EQ(words_, (std::vector<std::string>{Host("c/src") + "/*.[tT][xX][tT]"}));
  ASSERT_EQ(dos::ChangeDir("C:\\"), 0);
}

// DOS ARJ stores D:\DATA\X.TXT as DATA\X.TXT also when C is the current drive. An archiving
// command whose first file pattern lies on another drive takes that drive's root as ARJ's base
// directory and leaves it out of the stored names (-e1); the further file patterns are given
// below that root.
TEST_F(ArjRunTest, PatternsOnAnotherDriveAreStoredBelowItsRoot) {
  for (const char* dir : {"d", "d/data", "d/data/sub"}) MakeDir(dir);
  MakeFile("d/data/Report.txt", "report");
  MakeFile("d/data/sub/deep.txt", "deep");
  setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";D=" + Host("d") + ";Z=/").c_str(), 1);
  dos::InitDrives();
  EXPECT_TRUE(Word("a", 1));
  Word("C:\\ARC\\TEST.ARJ", 2);
  EXPECT_TRUE(Word("D:\\DATA\\*.TXT", 3));
  EXPECT_EQ(words_, (std::vector<std::string>{"-e1", Host("d") + "/", "data/*.[tT][xX][tT]"}));
  EXPECT_TRUE(Word("D:\\DATA\\SUB\\DEEP.TXT", 4));
  EXPECT_EQ(words_, (std::vector<std::string>{"data/sub/deep.txt"}));
  EXPECT_TRUE(Word("D:\\*.*", 5));
  EXPECT_EQ(words_, (std::vector<std::string>{"*"}));
  // A first file pattern on the current drive sets no base.
  EXPECT_TRUE(Word("u", 1));
  Word("C:\\ARC\\TEST.ARJ", 2);
  EXPECT_TRUE(Word("C:\\SRC\\*.TXT", 3));
  EXPECT_EQ(words_, (std::vector<std::string>{"src/*.[tT][xX][tT]"}));
  EXPECT_TRUE(Word("D:\\DATA\\*.TXT", 4));
  EXPECT_EQ(words_, (std::vector<std::string>{Host("d/data") + "/*.[tT][xX][tT]"}));

  // The real ARJ, from the source directory on C, with and without subdirectories.
  Session.FileSpec = "D:\\DATA\\*.TXT";
  Session.SubdirSwitch = " -r";
  ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
  std::set<std::string> stored;
  std::FILE* out = ::popen(("arj v '" + Host("c/arc/TEST.ARJ") + "' 2>/dev/null").c_str(), "r");
  char line[512];
  while (out && std::fgets(line, sizeof line, out)) {
    const std::string text(line);
    if (text.find(") ") == 3) stored.insert(text.substr(5, text.size() - 6));
  }
  if (out) ::pclose(out);
  EXPECT_EQ(stored, (std::set<std::string>{"data/Report.txt", "data/sub/deep.txt"}));
  ASSERT_EQ(dos::ChangeDir("C:\\"), 0);
}

// A move takes the files of the chosen directories only: ARJ would follow a link to a directory
// elsewhere and take that directory's files away too.
TEST_F(ArjRunTest, MovingLeavesTheTargetsOfLinkedDirectoriesAlone) {
  MakeDir("outside");
  MakeDir("outside/deep");
  MakeFile("outside/kept.txt", "outside");
  MakeFile("outside/deep/deeper.txt", "deeper");
  ASSERT_EQ(symlink(Host("outside").c_str(), Host("c/src/sub/Link [1]").c_str()), 0);
  for (const char* spec : {"*.*", "C:\\SRC\\*.TXT"}) {
    Session.FileSpec = spec;
    Session.SubdirSwitch = " -r";
    EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("m")), 0) << spec;
    EXPECT_TRUE(Exists(Host("outside/kept.txt"))) << spec;
    EXPECT_TRUE(Exists(Host("outside/deep/deeper.txt"))) << spec;
    EXPECT_FALSE(Exists(Host("c/src/sub/inner.txt"))) << spec << ": the branch's own files are moved";
    MakeFile("c/src/sub/inner.txt", "inside");
  }
  for (const std::string& name : ListedNames()) EXPECT_EQ(name.find("kept"), std::string::npos) << name;
}

}  // namespace

// A set of volumes named by its first one (.ARJ): without ARJ's volume switch the member that
// goes on in the next volume came out cut short, and ARJ still ended with code 0.
TEST_F(ArjRunTest, FirstVolumeOfASetIsReadAcrossAllItsVolumes) {
  std::string big;
  for (int i = 0; big.size() < 150000; ++i) big += std::to_string(i * 7919 % 100003) + (i % 13 ? " " : "\n");
  MakeFile("c/src/big.txt", big);
  ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && arj a -v20k -m0 -y ../arc/SET.ARJ big.txt readme.txt" +
                         " >/dev/null 2>&1").c_str()),
            0);
  ASSERT_TRUE(Exists(Host("c/arc/SET.A01")));
  EXPECT_EQ(shell::VolumeSwitch(), "");  // TEST.ARJ is no volume
  Session.ArchiveName = "C:\\ARC\\SET";
  Session.SourcePath = "C:\\OUT";
  EXPECT_EQ(shell::VolumeSwitch(), " -vva");
  ASSERT_TRUE(dos::SetEnvVar("ARJ_SW", "-jyv"));  // the user's yes to each next volume
  EXPECT_EQ(shell::RunArj(shell::LetterCommandPart("x")), 0);
  EXPECT_TRUE(ReadFile(Host("c/out/big.txt")) == big) << "big.txt came out with "
                                                      << ReadFile(Host("c/out/big.txt")).size() << " bytes";
  EXPECT_EQ(ReadFile(Host("c/out/readme.txt")), "hello hello hello hello");
  Session.ArchiveExt = "A01";  // a continuation volume is known by its extension
  EXPECT_EQ(shell::VolumeSwitch(), " -vva");
}
