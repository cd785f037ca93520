// Virus scanning with the package's SCAN.EXE and the real clamscan, a signature database made
// from one fixture file, and the real arj.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "arj_fixture.h"
#include "config/session.h"
#include "dos/environment.h"
#include "shell/archive_functions.h"
#include "shell/arj_compose.h"
#include "shell/arj_run.h"
#include "shell/virus_scan.h"
#include "ui/backend.h"

namespace {

using config::Session;

TEST(ScanLine, PatternIsCutBeforeSwitchesAndOnlyScanGetsOptions) {
  EXPECT_EQ(shell::ScanSpecOf("*.DOC -x*.BAK"), "*.DOC");
  EXPECT_EQ(shell::ScanSpecOf("*.TXT /S"), "*.TXT ");
  EXPECT_EQ(shell::ScanSpecOf("!C:\\TMP\\TROVAM.SEL"), "!C:\\TMP\\TROVAM.SEL");
  const std::string options = " /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE";
  EXPECT_EQ(shell::ScanOptions("VIRSCAN.EXE", true, true), "");
  EXPECT_EQ(shell::ScanOptions("C:\\VIRUS\\SCAN.EXE", false, false), options);
  EXPECT_EQ(shell::ScanOptions("C:\\VIRUS\\SCAN.EXE", true, false), " /SUB" + options);
  EXPECT_EQ(shell::ScanOptions("scan.exe", true, true), " /SUB /D" + options);
}

class VirusScanTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    // Drive P holds the package and its SCAN.EXE; the scanner is looked up there.
    setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";P=" TROVAM_PKG_DIR ";Z=/").c_str(), 1);
    dos::InitDrives();
    Session.ProgramDir = "P:\\";
    Session.ScannerPath = "SCAN.EXE";
    Session.SourcePath = "C:\\SRC";
    Session.FileSpec = "*.*";
    Session.VirusTest = true;
    MakeFile("c/src/infected.dat", "Trovamat test signature: this file counts as infected.\n");
    MakeFile("c/src/clean.txt", "nothing to find\n");
    ASSERT_EQ(std::system(("cd '" + Host("c/src") + "' && sigtool --md5 infected.dat > ../test.hdb").c_str()), 0);
    // The adapter's setting reaches it through the environment children get.
    ASSERT_TRUE(dos::SetEnvVar("TROVAM_SCAN_DATABASE", Host("c/test.hdb")));
    // The screen at every key read, to see which questions came.
    ui::SetKeyHook([this](ui::Key&) { screens_ += ScreenDump(); });
  }
  void TearDown() override {
    ui::SetKeyHook(nullptr);
    ArjDriveTest::TearDown();
  }

  bool VirusQuestionShown() const { return screens_.find("Ein Virus wurde gefunden!") != std::string::npos; }

  // Archives the source files with the scan off.
  void ArchiveSources(const std::string& spec) {
    Session.VirusTest = false;
    Session.FileSpec = spec;
    ASSERT_EQ(shell::RunArj(shell::LetterCommandPart("a")), 0);
    Session.FileSpec = "*.*";
    Session.VirusTest = true;
  }

  std::string screens_;

  // The tools the SCAN adapter needs on PATH, and no clamscan among them.
  void PathWithoutClamscan() {
    MakeDir("c/tools");
    for (const char* tool : {"mktemp", "rm", "dirname", "basename", "find"})
      ASSERT_EQ(std::system(("ln -s \"$(command -v " + std::string(tool) + ")\" '" + Host("c/tools") + "/'").c_str()), 0);
    ASSERT_TRUE(dos::SetEnvVar("PATH", "C:\\TOOLS"));
  }
};

TEST_F(VirusScanTest, NothingIsScannedWhileTheTestIsOffAndScannerPathRunsAsItStands) {
  // A scanner that only leaves a mark.
  MakeFile("c/rec", "#!/bin/sh\necho \"$@\" > '" + Host("c/ran") + "'\n");
  chmod(Host("c/rec").c_str(), 0755);
  Session.ScannerPath = "C:\\REC.EXE";
  Session.VirusTest = false;
  EXPECT_EQ(shell::ScanFiles("*.*", true, false, false, true), 0);
  EXPECT_FALSE(Exists(Host("c/ran")));
  Session.VirusTest = true;
  EXPECT_EQ(shell::ScanFiles("*.TXT -x*.BAK", true, false, false, true), 0);
  EXPECT_EQ(ReadFile(Host("c/ran")), "*.TXT\n");  // no SCAN options for another scanner
}

TEST_F(VirusScanTest, ArchivingAFileWithTheSignatureRunsNoArj) {
  shell::ArchiveByLetter('a');
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
  // SCAN's second run with /D deleted the infected file; now the same function archives.
  EXPECT_FALSE(Exists(Host("c/src/infected.dat")));
  EXPECT_FALSE(VirusQuestionShown());  // archiving never offers to delete the archive
  shell::ArchiveByLetter('a');
  EXPECT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
}

TEST_F(VirusScanTest, ExtractingAnInfectedFileRemovesItAndOffersToDeleteTheArchive) {
  ArchiveSources("*.*");
  std::remove(Host("c/src/infected.dat").c_str());
  std::remove(Host("c/src/clean.txt").c_str());
  ui::HeadlessPushKey('j');  // "Soll das betroffene Archiv gelöscht werden ?"
  shell::ArchiveByLetter('x');
  EXPECT_TRUE(VirusQuestionShown());
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_FALSE(Exists(Host("c/src/infected.dat")));  // the second run with /D
  EXPECT_TRUE(Exists(Host("c/src/clean.txt")));
}

TEST_F(VirusScanTest, ArchiveCheckFindsTheVirusInItsScratchDirectoryAndRemovesIt) {
  ArchiveSources("*.*");
  Session.VirusTest = false;  // the check switches the scan on for itself
  ui::HeadlessPushKey('n');   // keep the archive
  shell::CheckArchiveForViruses();
  EXPECT_TRUE(VirusQuestionShown());
  EXPECT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_FALSE(Exists(Host("c/tmp/ARJTMP")));
  EXPECT_FALSE(Session.VirusTest);
  EXPECT_FALSE(Exists(Host("c/work")));
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
}

TEST_F(VirusScanTest, CleanArchiveGivesNoQuestion) {
  ArchiveSources("clean.txt");
  ui::HeadlessPushKey('j');  // would delete the archive if a question came; the pause takes it
  shell::CheckArchiveForViruses();
  EXPECT_FALSE(VirusQuestionShown());
  EXPECT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
  EXPECT_FALSE(Exists(Host("c/tmp/ARJTMP")));
}

// A configuration whose SCANNER line is empty means the default scanner, SCAN.EXE: the check runs
// it instead of a not-found box without a name.
TEST_F(VirusScanTest, AnEmptyScannerSettingMeansScanExe) {
  Session.ScannerPath.clear();
  EXPECT_EQ(shell::FindScanner(), "P:\\SCAN.EXE");
  ArchiveSources("*.*");
  ui::HeadlessPushKey('n');
  shell::CheckArchiveForViruses();
  EXPECT_TRUE(VirusQuestionShown());
  EXPECT_EQ(screens_.find("Datei  nicht gefunden"), std::string::npos);
}

TEST_F(VirusScanTest, WithoutClamscanTheScannerFailsAndNothingIsDeleted) {
  ArchiveSources("*.*");
  PathWithoutClamscan();
  EXPECT_EQ(shell::ScanFiles("*.*", false, true, true, true), 2);
  ui::HeadlessPushKey('j');
  shell::CheckArchiveForViruses();
  EXPECT_FALSE(VirusQuestionShown());
  EXPECT_TRUE(Exists(Host("c/arc/TEST.ARJ")));
  std::remove(Host("c/arc/TEST.ARJ").c_str());
  shell::ArchiveByLetter('a');  // a failed scan skips ARJ like a virus does
  EXPECT_FALSE(Exists(Host("c/arc/TEST.ARJ")));
}

}  // namespace
