// Menu entries 7/2 to 7/6 headless: what they ask, what they show and the command lines they
// run, against stand-in programs that log their arguments.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/colours.h"
#include "config/session.h"
#include "dos/drives.h"
#include "dos/launcher.h"
#include "read_file.h"
#include "shell/disk_tools.h"
#include "shell/finder_tools.h"
#include "shell/package_programs.h"
#include "text/cp437.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "viewer/temp_dir.h"

using namespace text::literals;
using config::Session;

namespace {

// Drive C is a temporary directory whose PKG holds shell scripts in place of the real programs. A
// test pushes its keys first, since the shell function called next reads them from the queue, and
// afterwards looks at the scripts' logs, messages_ and atChild_.
class ToolsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    for (const char* d : {"PKG", "TMP", "WORK", "a", "b"}) std::filesystem::create_directories(dir_ / d);
    ASSERT_EQ(chdir((dir_ / "WORK").c_str()), 0);
    oldPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (dir_ / "PKG" + ":" + oldPath_).c_str(), 1);
    MapDrives(false);
    // The session is global, so it is reset before the settings below; otherwise values from an
    // earlier test would carry over.
    config::Session = config::SessionSettings{};
    Session.ProgramDir = "C:\\PKG";
    Session.TempDir = "C:\\TMP";
    Session.ListerPath = "C:\\PKG\\LIST.COM";
    Session.ArcFinderMasks = "*.ARJ *.LZH *.ZIP";
    shell::InstallPackageProgramWords();
    ui::InitScreen(ui::BackendKind::Headless);
    ui::MessageEcho = [this](std::string_view text) { messages_ += std::string(text) + "\n"; };
    // The screen as it stands when a program starts.
    dos::BeforeChildHook = [this] {
      // The text is appended for every child, so a match in atChild_ tells that some program
      // started with it on the screen, not which one.
      for (int row = 1; row <= 25; ++row) atChild_ += ui::ScreenText(row) + "\n";
    };
  }
  void TearDown() override {
    // These hooks are global and two of them capture this; left in place they would be called on a
    // fixture that is gone.
    dos::BeforeChildHook = nullptr;
    dos::ArgumentHook = nullptr;
    ui::MessageEcho = nullptr;
    ui::DoneScreen();
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("TROVAM_DRIVES");
    if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    // Comes after TROVAM_DRIVES is unset, so that the drives are set up again without the test's
    // mapping.
    dos::InitDrives();
  }
  void MapDrives(bool twoFloppies) {
    std::ofstream(dir_ / "a.img", std::ios::binary) << std::string(737280, '\0');
    // Entries are separated by semicolons, and a floppy gives its directory and its image with a
    // comma between: "C=<dir>;Z=/;A=<dir>/a,<dir>/a.img".
    std::string table = "C=" + dir_.Path() + ";Z=/;A=" + (dir_ / "a") + "," + (dir_ / "a.img");
    // An earlier call may have left b.img on disk; whether drive B exists depends on the table
    // alone.
    if (twoFloppies) {
      std::ofstream(dir_ / "b.img", std::ios::binary) << std::string(737280, '\0');
      table += ";B=" + (dir_ / "b") + "," + (dir_ / "b.img");
    }
    setenv("TROVAM_DRIVES", table.c_str(), 1);
    dos::InitDrives();
  }
  // A program in PKG that logs its arguments, one line per run, and then does `then`.
  void StandIn(const std::string& name, const std::string& then = "") {
    // echo joins the arguments with single blanks, so the log can't tell one argument "a b" from
    // two. The temporary stream closes at the end of the statement, which leaves the script
    // complete before it is run.
    std::ofstream(dir_ / ("PKG/" + name)) << "#!/bin/sh\necho \"$@\" >>'" << (dir_ / (name + ".log")) << "'\n" << then;
    chmod((dir_ / ("PKG/" + name)).c_str(), 0755);
  }
  // The disk copy test relies on a missing log reading as an empty string.
  std::string Log(const std::string& name) { return ReadFile(dir_ / (name + ".log")); }
  bool Exists(const std::string& relative) { return std::filesystem::exists(dir_ / relative); }

  viewer_test::TempDir dir_;
  std::string messages_;
  std::string atChild_;

 private:
  std::string oldCwd_, oldPath_;
};

TEST_F(ToolsMenuTest, FileFinderRunsFindeOnThePatternsAndShowsItsOutputWithTheLister) {
  // Four backslashes here are two in the script, and printf turns those into one: the output
  // begins with C:\WORK.
  StandIn("finde", "printf 'C:\\\\WORK\\r\\n   X.BAK   10 Bytes.\\r\\n'\n");
  StandIn("list", "cat \"$1\" >'" + (dir_ / "shown") + "'\n");
  ui::HeadlessPushKeys("*.bak d:*.txt\r");
  shell::RunFileFinder();
  // The patterns reach finde as typed (upper-cased), drive letters and all.
  EXPECT_EQ(Log("finde"), "*.BAK D:*.TXT\n");
  EXPECT_EQ(Session.FinderSpec, "*.BAK D:*.TXT");
  EXPECT_EQ(ReadFile(dir_ / "shown"), "C:\\WORK\r\n   X.BAK   10 Bytes.\r\n");
  EXPECT_EQ(Log("list"), dir_ / "TMP/TROVAM.TMP\n");
  EXPECT_FALSE(Exists("TMP/TROVAM.TMP"));
  EXPECT_NE(atChild_.find("■■■ Die Suche kann einige Zeit dauern ! ■■■"_dos), std::string::npos) << atChild_;
  EXPECT_NE(atChild_.find("Bitte warten..."), std::string::npos);
}

TEST_F(ToolsMenuTest, FileFinderWithoutListerPagesWithMoreAndEscRunsNothing) {
  StandIn("finde", "echo found\n");
  StandIn("more", "cat >'" + (dir_ / "paged") + "'\n");
  // No such program is in PKG, which sends the output through more instead.
  Session.ListerPath = "C:\\PKG\\NOLIST.COM";
  ui::HeadlessPushKeys("*.*\r ");  // the pattern, then a key for the pause
  shell::RunFileFinder();
  EXPECT_EQ(ReadFile(dir_ / "paged"), "found\n");
  EXPECT_FALSE(Exists("TMP/TROVAM.TMP"));

  // The first run left a log; without removing it, the check after Esc would find the old one.
  std::filesystem::remove(dir_ / "finde.log");
  ui::HeadlessPushKeys("\x1b");
  shell::RunFileFinder();
  EXPECT_FALSE(Exists("finde.log"));
}

TEST_F(ToolsMenuTest, FindersThatAreNowhereShowTheNotFoundBox) {
  setenv("PATH", "/nonexistent", 1);
  // One blank for each of the two message boxes, queued before either function runs.
  ui::HeadlessPushKeys("  ");
  shell::RunFileFinder();
  shell::RunArchiveFinder();
  EXPECT_EQ(messages_, "■■■ Datei FINDE.EXE nicht gefunden ! ■■■\n"
                       "■■■ Datei FINDARC.EXE nicht gefunden ! ■■■\n"_dos);
}

TEST_F(ToolsMenuTest, ArchiveFinderShowsTheHitsCentredAndTheMarkedOnesWithLupe) {
  // Three hits: an archive, a packed program (skipped) and one with a path longer than the list.
  const std::string longDir = "C:\\WORK\\" + std::string(40, 'L') + "\\" + std::string(30, 'M');
  // The padding ends the kind at column 70: 13 + 54 + 3 for ZIP, 13 + 51 + 6 for PKLite. The third
  // path is too long for that and has a single blank before its kind. Of the three, only P.EXE is
  // put on disk below.
  std::ofstream(dir_ / "hits", std::ios::binary)
      << "C:\\WORK\\A.ZIP" << std::string(54, ' ') << "ZIP\r\n"
      << "C:\\WORK\\P.EXE" << std::string(51, ' ') << "PKLite\r\n"
      << longDir << "\\\xC3\x84.ARJ ARJ\r\n";
  StandIn("findarc", "cat '" + (dir_ / "hits") + "'\n");
  StandIn("lupe");
  std::string packed(400, '\0');
  packed.replace(0, 2, "MZ");
  packed.replace(30, 2, "PK");
  std::ofstream(dir_ / "WORK/P.EXE", std::ios::binary) << packed;
  // PickSettings is global and TearDown does not reset it, so a hook set elsewhere is dropped
  // here.
  ui::PickSettings.PickKeyHook = nullptr;
  std::string frame;
  // The list's frame has to be caught while the list is open, hence the idle hook. It refers to
  // the local frame and must be taken out again before the test ends.
  ui::SetIdleHook([&] {
    if (ui::ScreenText(11).find(" Archiv(e) einsehen ") != std::string::npos) frame = ui::ScreenText(11);
  });
  // Keep the masks, mark all three lines, confirm.
  ui::HeadlessPushKeys("\r\t\t\t\r");
  shell::RunArchiveFinder();
  ui::SetIdleHook(nullptr);
  EXPECT_EQ(Log("findarc"), "*.ARJ *.LZH *.ZIP\n");
  // Three lines with PickRows 19 stand with their top frame on row 11, from column 2 on.
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame[0], ' ');
  EXPECT_NE(frame[1], ' ') << frame;
  // One run for each marked archive, in list order and with host paths; the marked P.EXE gives no
  // run.
  EXPECT_EQ(Log("lupe"), dir_ / "WORK/A.ZIP\n" + dir_.Path() + "/WORK/" + std::string(40, 'L') + "/" +
                             std::string(30, 'M') + "/\xC3\x84.ARJ\n");
  EXPECT_FALSE(Exists("TMP/TROVAM.TMP"));
  // Later lists share these settings, so the finder must not leave its own title or row behind.
  EXPECT_TRUE(ui::PickSettings.PickTopTitle.empty());
  EXPECT_EQ(ui::PickSettings.PickRow, 3);
}

TEST_F(ToolsMenuTest, ArchiveFinderTakesMoreThanNineHundredTwentyThreeLines) {
  StandIn("findarc", "i=1; while [ $i -le 1000 ]; do printf 'C:\\\\A%04d.ZIP ZIP\\r\\n' $i; i=$((i+1)); done\n");
  StandIn("lupe");
  ui::PickSettings.PickKeyHook = nullptr;
  // End goes to the last line, Tab marks it, Enter confirms. A list cut at 923 lines would hand
  // A0923.ZIP to lupe instead of A1000.ZIP.
  const std::string keys = std::string("*.ZIP\r") + static_cast<char>(ui::KeyEnd) + "\t\r";
  ui::HeadlessPushKeys(keys);
  shell::RunArchiveFinder();
  EXPECT_EQ(Log("lupe"), dir_ / "A1000.ZIP\n");
}

TEST_F(ToolsMenuTest, ArchiveFinderWithoutHitsSaysSoAndEscAtTheListRunsNothing) {
  StandIn("findarc");
  StandIn("lupe");
  ui::HeadlessPushKeys("\r ");
  shell::RunArchiveFinder();
  EXPECT_EQ(messages_, "Keine Datei gefunden bzw. Archiv leer.\n"_dos);
  StandIn("findarc", "echo 'C:\\A.ZIP ZIP'\n");
  ui::PickSettings.PickKeyHook = nullptr;
  // The hit is marked before Esc, so this shows that cancelling also discards marks.
  ui::HeadlessPushKeys("\r\t\x1b");
  shell::RunArchiveFinder();
  EXPECT_FALSE(Exists("lupe.log"));
}

TEST_F(ToolsMenuTest, DiskCopyAsksForTheDrivesThereAreAndPassesTheOptions) {
  StandIn("diskduo");
  // With two drives the keys answer source, target, /V and /F in turn: "BAJN" gives B:, A:, /V and
  // no /F. Enter at the source question takes A:. The options follow the target without a blank.
  // Esc at a later question runs nothing, so the expected log is empty.
  const struct {
    bool two;
    std::string keys, log;
  } cases[] = {
      {true, "BAJN", "B: A:/V\n"},
      {true, "\rBNJ", "A: B:/F\n"},
      {false, "JJ", "A: A:/V/F\n"},  // one drive: no drive questions
      {false, "NN", "A: A:\n"},
      {true, "B\x1b", ""},
      {false, "J\x1b", ""},
  };
  for (const auto& c : cases) {
    // Logs are appended to, so the previous case's line has to go first.
    std::filesystem::remove(dir_ / "diskduo.log");
    MapDrives(c.two);
    messages_.clear();
    ui::HeadlessPushKeys(c.keys);
    shell::RunDiskCopy();
    EXPECT_EQ(Log("diskduo"), c.log) << c.keys;
    EXPECT_EQ(messages_.find("Quellaufwerk") != std::string::npos, c.two) << c.keys;
  }
  // Also covers the two cases left with Esc, which must close their windows as well.
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(ToolsMenuTest, RamDiskSaysThereIsNoExpandedMemory) {
  // The blank answers the message box; the message is the whole outcome expected here.
  ui::HeadlessPushKeys(" ");
  shell::ResizeRamDisk();
  EXPECT_EQ(messages_, "Kein Expanded Memory verfügbar !\n"_dos);
}

TEST_F(ToolsMenuTest, ExePackersRunPerWordOrPerProgramAndAnUnknownKeyFindsNothing) {
  ui::HeadlessPushKeys("X ");
  shell::RunExePacker();
  // The first line of messages_ is skipped. With an unknown key there is no program name, which is
  // why two blanks stand between "Datei" and "nicht".
  EXPECT_EQ(messages_.substr(messages_.find('\n') + 1), "■■■ Datei  nicht gefunden ! ■■■\n"_dos);

  StandIn("pklite");
  StandIn("lzexe");
  StandIn("diet");
  Session.FileSpec = "*.EXE *.COM";
  for (const char* name : {"A.EXE", "B.EXE", "C.COM", "A.OLD"}) std::ofstream(dir_ / (std::string("WORK/") + name)) << "x";
  ui::HeadlessPushKeys("p\r ");  // PKLITE with its -N, one run per word
  shell::RunExePacker();
  EXPECT_EQ(Log("pklite"), "-N *.EXE\n-N *.COM\n");
  ui::HeadlessPushKeys("d-X\r ");  // DIET once over the whole file pattern
  shell::RunExePacker();
  EXPECT_EQ(Log("diet"), "-X *.EXE *.COM\n");
  // LZEXE gets file names instead of patterns: *.EXE becomes A.EXE and B.EXE, while C.COM is
  // passed over although FileSpec names *.COM too. J then agrees to the deletion.
  ui::HeadlessPushKeys("l\rJ ");  // LZEXE on each EXE file, then the originals go
  shell::RunExePacker();
  EXPECT_EQ(Log("lzexe"), "A.EXE\nB.EXE\n");
  EXPECT_FALSE(Exists("WORK/A.OLD"));
  EXPECT_TRUE(Exists("WORK/C.COM"));
  EXPECT_NE(messages_.find("Originaldateien löschen ? [J/N]"_dos), std::string::npos);
}

}  // namespace
