// Archive maintenance against the real arj on the headless screen: merge, repair, comments,
// conversion, index files and the backup-flag menu. Failures of copies and a short disk come
// from the test-only fault seam (the tests run as root, where permissions stop nothing).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "arj_fixture.h"
#include "config/session.h"
#include "dos/test_faults.h"
#include "shell/archive_functions.h"
#include "shell/arj_compose.h"
#include "shell/arj_run.h"
#include "shell/maintenance.h"
#include "ui/backend.h"
#include "ui/keys.h"

namespace {

using config::Session;

class MaintenanceTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    // Drive D holds the temporary directory, so that the conversion's detour crosses drives.
    MakeDir("d");
    MakeDir("d/tmp");
    MakeDir("c/pkg");
    setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";D=" + Host("d") + ";Z=/").c_str(), 1);
    dos::InitDrives();
    Session.ProgramDir = "C:\\PKG";
    Session.ArchiveDir = "C:\\ARC";
    Session.SourcePath = "C:\\SRC";
    Session.FileSpec = "*.*";
    Session.EditorPath = "C:\\NOEDIT.EXE";
    std::string numbers;
    for (int i = 1; i <= 3000; ++i) numbers += std::to_string(i) + "\n";
    MakeFile("c/src/a.txt", "alpha\n");
    MakeFile("c/src/d.txt", numbers);
    MakeFile("c/src/b.txt", "beta\n");
    dos::faults::RestartCounting();
  }
  void TearDown() override {
    unsetenv("TROVAM_TEST_FAULTS");
    ArjDriveTest::TearDown();
  }

  void Archive(const std::string& spec) {
    Session.FileSpec = spec;
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
    Session.FileSpec = "*.*";
  }
  static void Keys(const std::vector<ui::Key>& keys) {
    for (ui::Key k : keys) ui::HeadlessPushKey(k, k >= 128);
  }
  // What `arj` says about a host archive: its exit code and the names of its listing.
  static int ArjTest(const std::string& host) { return std::system(("arj t '" + host + "' >/dev/null 2>&1").c_str()); }
  std::string ArjNames(const std::string& host) {
    const std::string out = Host("names");
    std::system(("arj l '" + host + "' | awk '/^-----/{n++; next} n==1{print $1}' | sort > '" + out + "'").c_str());
    return ReadFile(out);
  }
  // Flips bytes inside the data of one member, so that ARJ reports a CRC error (exit code 3).
  void DamageMember(const std::string& host, const std::string& name) {
    std::string bytes = ReadFile(host);
    const std::size_t at = bytes.find(name);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 200] = static_cast<char>(bytes[at + 200] ^ 0xFF);
    bytes[at + 201] = static_cast<char>(bytes[at + 201] ^ 0x55);
    std::ofstream(host, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries(const std::string& relativeDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(relativeDir)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(MaintenanceTest, MergeJoinsThePickedArchivesAndRemovesTheListFile) {
  Archive("a.txt");
  Session.ArchiveName = "C:\\ARC\\ONE";
  Archive("b.txt");
  Session.ArchiveName = "C:\\ARC\\TWO";
  Archive("d.txt");
  Session.ArchiveName = "C:\\ARC\\TEST";
  // Extension ARJ: ONE, TEST (the current archive itself is offered too) and TWO.
  Keys({ui::KeyEnter, ui::KeySpace, ui::KeyDown, ui::KeySpace, ui::KeyEnter, 'J'});
  shell::MergeArchives();
  EXPECT_EQ(ArjNames(Host("c/arc/TEST.ARJ")), "a.txt\nb.txt\nd.txt\n");
  EXPECT_FALSE(Exists(Host("c/tmp/TROVAM.SAJ")));
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(MaintenanceTest, MergeRunsNothingWithoutConfirmation) {
  Archive("a.txt");
  Session.ArchiveName = "C:\\ARC\\ONE";
  Archive("b.txt");
  Session.ArchiveName = "C:\\ARC\\TEST";
  const std::string before = ReadFile(Host("c/arc/TEST.ARJ"));
  Keys({ui::KeyEnter, ui::KeySpace, ui::KeyEnter, 'N'});
  shell::MergeArchives();
  Keys({ui::KeyEsc});  // at the extension field
  shell::MergeArchives();
  EXPECT_EQ(ReadFile(Host("c/arc/TEST.ARJ")), before);
  EXPECT_FALSE(Exists(Host("c/tmp/TROVAM.SAJ")));
}

TEST_F(MaintenanceTest, RepairRebuildsTheDamagedArchiveFromWhatArjRecovered) {
  Archive("a.txt d.txt b.txt");
  DamageMember(Host("c/arc/TEST.ARJ"), "d.txt");
  ASSERT_EQ(ArjTest(Host("c/arc/TEST.ARJ")) >> 8, 3);
  // Go on, the failure box of exit code 3, then yes to the rebuild.
  Keys({'w', ui::KeySpace, 'J'});
  shell::RepairArchive();
  EXPECT_EQ(ArjTest(Host("c/arc/TEST.ARJ")), 0);
  EXPECT_EQ(ArjNames(Host("c/arc/TEST.ARJ")), "a.txt\nb.txt\nd.txt\n");
  // The scratch directory under the program directory is gone, and so is the work file.
  EXPECT_EQ(Entries("c/pkg"), Names{});
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.ARJ"});
  EXPECT_EQ(Entries("c"), (Names{"arc", "out", "pkg", "src", "tmp"}));
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(MaintenanceTest, FailedRebuildKeepsTheArchiveByteForByteAndTheRecoveredFiles) {
  Archive("a.txt d.txt b.txt");
  DamageMember(Host("c/arc/TEST.ARJ"), "d.txt");
  const std::string damaged = ReadFile(Host("c/arc/TEST.ARJ"));
  setenv("TROVAM_TEST_FAULTS", "failop=1", 1);  // the rebuilt archive cannot take the old one's place
  Keys({'W', ui::KeySpace, ui::KeyEnter});
  shell::RepairArchive();
  EXPECT_EQ(ReadFile(Host("c/arc/TEST.ARJ")), damaged);
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.ARJ"});
  EXPECT_EQ(Entries("c/pkg"), Names{"ARJTMP.000"});
  EXPECT_EQ(Entries("c/pkg/ARJTMP.000"), (Names{"a.txt", "b.txt", "d.txt"}));
  EXPECT_EQ(ReadFile(Host("c/pkg/ARJTMP.000/a.txt")), "alpha\n");
}

TEST_F(MaintenanceTest, RepairStopsAtOtherFailuresAndAtTheWarning) {
  Keys({'A'});
  shell::RepairArchive();
  EXPECT_EQ(Entries("c/pkg"), Names{});
  // No archive at all: ARJ fails with another code; nothing is rebuilt, nothing asked.
  Keys({'W', ui::KeySpace, 'J'});
  shell::RepairArchive();
  EXPECT_EQ(Entries("c/arc"), Names{});
  EXPECT_EQ(Entries("c/pkg"), Names{});
}

TEST_F(MaintenanceTest, SelfExtractorRunsOnLinuxAndConvertsBack) {
  Archive("a.txt b.txt");
  Keys({'N'});  // keep the plain archive
  shell::ConvertArchive(".ARJ", ".EXE");
  ASSERT_TRUE(Exists(Host("c/arc/TEST.EXE")));
  EXPECT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_EQ(Entries("c/arc"), (Names{"TEST.ARJ", "TEST.EXE"}));
  MakeDir("run");
  ASSERT_EQ(std::system(("cd '" + Host("run") + "' && '" + Host("c/arc/TEST.EXE") + "' -y >/dev/null").c_str()), 0);
  EXPECT_EQ(ReadFile(Host("run/a.txt")), "alpha\n");
  // Back to plain: the existing TEST.ARJ is replaced only on request, the source deleted on request.
  std::remove(Host("c/arc/TEST.ARJ").c_str());
  Keys({'J'});
  shell::ConvertArchive(".EXE", ".ARJ");
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.ARJ"});
  EXPECT_EQ(ArjTest(Host("c/arc/TEST.ARJ")), 0);
  EXPECT_EQ(ArjNames(Host("c/arc/TEST.ARJ")), "a.txt\nb.txt\n");
}

TEST_F(MaintenanceTest, ConvertingWithAnExeArchiveExtensionStartsFromThePlainOne) {
  Archive("a.txt");
  Session.ArchiveExt = "EXE";
  Session.PlainExt = "ARJ";
  Keys({'J'});
  shell::ConvertArchive(".EXE", ".EXE");
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.EXE"});
}

TEST_F(MaintenanceTest, ExistingTargetIsReplacedOnlyOnRequest) {
  Archive("a.txt");
  MakeFile("c/arc/TEST.EXE", "someone else's program");
  Keys({'N'});
  shell::ConvertArchive(".ARJ", ".EXE");
  EXPECT_EQ(ReadFile(Host("c/arc/TEST.EXE")), "someone else's program");
  EXPECT_EQ(Entries("c/arc"), (Names{"TEST.ARJ", "TEST.EXE"}));
}

TEST_F(MaintenanceTest, ShortArchiveDirectoryConvertsInTheTemporaryDirectory) {
  Archive("a.txt b.txt");
  Session.TempDir = "D:\\TMP";
  setenv("TROVAM_TEST_FAULTS", "free.C=100", 1);
  Keys({'J'});  // the source may go
  shell::ConvertArchive(".ARJ", ".EXE");
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.EXE"});
  EXPECT_EQ(Entries("d/tmp"), Names{});
  EXPECT_EQ(Session.ArchiveName, "C:\\ARC\\TEST");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  MakeDir("run");
  ASSERT_EQ(std::system(("cd '" + Host("run") + "' && '" + Host("c/arc/TEST.EXE") + "' -y >/dev/null").c_str()), 0);
  EXPECT_EQ(ReadFile(Host("run/b.txt")), "beta\n");
}

TEST_F(MaintenanceTest, FailureInTheTemporaryDirectoryBringsTheSourceBack) {
  Archive("a.txt b.txt");
  const std::string source = ReadFile(Host("c/arc/TEST.ARJ"));
  Session.TempDir = "D:\\TMP";
  setenv("TROVAM_TEST_FAULTS", "free.C=100;failop=2", 1);  // moved out, then the copy for ARJ fails
  Keys({'J'});
  shell::ConvertArchive(".ARJ", ".EXE");
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.ARJ"});
  EXPECT_EQ(ReadFile(Host("c/arc/TEST.ARJ")), source);
  EXPECT_EQ(Entries("d/tmp"), Names{});
  // A temporary directory too small for the work stops before anything moves.
  setenv("TROVAM_TEST_FAULTS", "free=100", 1);
  Keys({'J'});
  shell::ConvertArchive(".ARJ", ".EXE");
  EXPECT_EQ(Entries("c/arc"), Names{"TEST.ARJ"});
  EXPECT_EQ(Entries("d/tmp"), Names{});
}

TEST_F(MaintenanceTest, CommentFromAFileIsWrittenOutAndNulRemovesIt) {
  Archive("a.txt");
  MakeFile("c/K.TXT", "Mein Kommentar\n");
  // The name, the notice, the missing editor's box, then "Datei einbinden ?".
  ui::HeadlessPushKeys("k.txt");
  Keys({ui::KeyEnter, ui::KeySpace, ui::KeySpace, 'J'});
  shell::CommentFromFile();
  shell::CommentToFile();
  EXPECT_NE(ReadFile(Host("c/!")).find("Mein Kommentar"), std::string::npos);
  // An existing "!" is kept unless the user agrees.
  Keys({'N'});
  shell::CommentToFile();
  EXPECT_NE(ReadFile(Host("c/!")).find("Mein Kommentar"), std::string::npos);
  ui::HeadlessPushKeys("NUL");
  Keys({ui::KeyEnter});
  shell::CommentFromFile();
  Keys({'Y'});
  shell::CommentToFile();
  EXPECT_FALSE(Exists(Host("c/!")));
}

TEST_F(MaintenanceTest, IndexFilesOfBothProgramFileDirectoriesGoToTheLister) {
  MakeFile("c/pkg/FULL.INX", "index one");
  MakeFile("c/pkg/PART.INX", "index two");
  MakeFile("c/pkg/OTHER.TXT", "not an index");
  MakeFile("c/show", "#!/bin/sh\necho \"$@\" >> '" + Host("c/shown") + "'\n");
  chmod(Host("c/show").c_str(), 0755);
  Session.ListerPath = "C:\\SHOW.EXE";
  Keys({ui::KeySpace, ui::KeySpace, ui::KeyEnter});
  shell::ViewIndexFiles();
  EXPECT_EQ(ReadFile(Host("c/shown")), Host("c/pkg/FULL.INX") + "\n" + Host("c/pkg/PART.INX") + "\n");
}

TEST_F(MaintenanceTest, BackupFlagMenuRunsTheLineOfEveryEntry) {
  // An ARJ that writes down what it was asked and lists nothing.
  MakeDir("c/bin");
  MakeFile("c/bin/arj", "#!/bin/sh\necho \"$@\" >> '" + Host("c/asked") + "'\n");
  chmod(Host("c/bin/arj").c_str(), 0755);
  Session.ArjPath = "C:\\BIN\\ARJ.EXE";
  MakeFile("c/arc/TEST.ARJ", "");
  Session.FileSpec = "*.TXT";
  // F1 shows the help page until a key; each action ends in a pause; the mouse's left button
  // chooses like Enter; Z is the hot letter of " Zurück".
  Keys({ui::KeyF1, ui::KeySpace, ui::KeyEnter, ui::KeySpace});
  for (int entry = 2; entry <= 7; ++entry)
    Keys({ui::KeyDown, entry == 4 ? ui::KeyMouseLeft : ui::KeyEnter, ui::KeySpace});
  Keys({'z'});
  shell::BackupFlagMenu();
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
  std::istringstream asked(ReadFile(Host("c/asked")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(asked, line);)
    if (line.find("-jyyr") == std::string::npos) lines.push_back(line);  // the entry listing of the password check
  const std::string a = Host("c/arc/TEST.ARJ"), w = " -w" + Host("c/tmp");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "y " + a + " -jb" + w);
  EXPECT_EQ(lines[1], "y " + a + " -jb1" + w);
  EXPECT_EQ(lines[2].substr(0, lines[2].find(" -x")), "y " + a + " *.[tT][xX][tT] -jb -jb3" + w);
  EXPECT_EQ(lines[3].substr(0, lines[3].find(" -x")), "y " + a + " *.[tT][xX][tT] -jb2" + w);
  EXPECT_EQ(lines[4], "k " + a + " *.[tT][xX][tT] -y -jyco" + w);
  EXPECT_EQ(lines[5], "x " + a + " *.[tT][xX][tT] -jg1 -q -jv");
  EXPECT_EQ(lines[6].substr(0, 3 + a.size()), "l " + a + " ");
  EXPECT_NE(lines[6].find("-jg1"), std::string::npos);
}

TEST_F(MaintenanceTest, BackupFlagBoxTakesTheShellsWindowStyle) {
  struct Case {
    int frameStyle;
    unsigned char corner;
    bool shadow;
  };
  // /#1 (the default) a single line with a shadow, /#0 and /#5 a frame of blanks without one,
  // /#177 a frame of that character (no shadow either).
  for (const Case& c : {Case{1, 0xDA, true}, Case{0, ' ', false}, Case{5, ' ', false}, Case{177, 177, false}}) {
    SCOPED_TRACE(c.frameStyle);
    Session.FrameStyle = static_cast<std::uint8_t>(c.frameStyle);
    ui::ScreenImage shown;
    ui::SetKeyHook([&](ui::Key&) { shown = ui::SaveScreen(); });
    Keys({ui::KeyEsc});
    shell::BackupFlagMenu();
    ui::SetKeyHook(nullptr);
    const auto cell = [&](int col, int row) { return shown.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)]; };
    EXPECT_EQ(cell(20, 9).ch, c.corner);
    EXPECT_EQ(cell(21, 10).ch, 0x10);
    EXPECT_EQ(cell(54, 12).attr == ui::MakeAttr(8, 0), c.shadow);
  }
}

TEST_F(MaintenanceTest, ChapterEntryOfTheBackupFlagIsNeverOffered) {
  Archive("a.txt b.txt");
  ASSERT_EQ(std::system(("arj y '" + Host("c/arc/TEST.ARJ") + "' -jb >/dev/null").c_str()), 0);
  std::remove(Host("c/src/a.txt").c_str());
  std::remove(Host("c/src/b.txt").c_str());
  Session.SelFilePath = "C:\\TMP\\TROVAM.SEL";
  Keys({ui::KeyShiftFn(3), ui::KeyEnter});
  shell::PickAndProcess(shell::PickKind::Extract);
  EXPECT_EQ(ReadFile(Host("c/tmp/TROVAM.SEL")), "a.txt\nb.txt\n");
  EXPECT_EQ(ReadFile(Host("c/src/b.txt")), "beta\n");
}

}  // namespace
