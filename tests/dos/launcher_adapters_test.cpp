// The adapter programs of the package and the manual, as installed into the package directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "read_file.h"

namespace dos {
namespace {

// Gives each test a temporary directory as drive C: and as current directory, with the package
// directory as P: and the host root as Z:. Working directory and environment belong to the whole
// process, so SetUp sets up both anew each time.
class LauncherAdapters : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/adaptersXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // With a null buffer getcwd allocates the string itself, and TearDown frees it.
    savedCwd_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    setenv("TROVAM_DRIVES", ("C=" + dir_ + ";P=" TROVAM_PKG_DIR ";Z=/").c_str(), 1);
    InitDrives();
    std::ofstream(dir_ + "/a.txt") << "Inhalt\n";
    // Only the package directory and the basic tools: no clamscan, no user editor.
    setenv("PATH", TROVAM_PKG_DIR ":/usr/bin:/bin", 1);
    // The variables that could name another editor or command interpreter are cleared, so the host
    // user's settings do not affect the result.
    unsetenv("VISUAL");
    unsetenv("COMSPEC");
    // In place of an editor, echo prints its arguments, which makes the command line visible in
    // the redirected output.
    setenv("EDITOR", "echo EDIT", 1);
    // The copy is made last so that it includes the settings above; a later setenv needs a new
    // copy.
    MakeEnvironmentCopy("P:\\");
  }
  void TearDown() override {
    // The process leaves the temporary directory before it is deleted.
    EXPECT_EQ(chdir(savedCwd_), 0);
    free(savedCwd_);
    EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  std::string dir_;
  char* savedCwd_ = nullptr;
};

TEST_F(LauncherAdapters, ListerEditorAndSystemInformationRunUnderTheirDosNames) {
  // The host files have lower-case names without an extension, yet the calls below start them as
  // LIST.COM, KLEDIT.COM and SYSBLICK.EXE.
  for (const char* name : {"list", "kledit", "sysblick", "scan"}) {
    struct stat st {};
    ASSERT_EQ(stat((std::string(TROVAM_PKG_DIR "/") + name).c_str(), &st), 0) << name;
    EXPECT_NE(st.st_mode & S_IXUSR, 0u) << name;
  }
  ASSERT_TRUE(RunProgram("LIST.COM C:\\A.TXT >C:\\OUT1.TXT"));
  EXPECT_EQ(ReadFile(dir_ + "/OUT1.TXT"), "Inhalt\n");
  ASSERT_TRUE(RunProgram("KLEDIT.COM C:\\A.TXT >C:\\OUT2.TXT"));
  // The editor receives the host path in its real spelling, so C:\A.TXT has become a.txt in the
  // temporary directory.
  EXPECT_EQ(ReadFile(dir_ + "/OUT2.TXT"), "EDIT " + dir_ + "/a.txt\n");
  ASSERT_TRUE(RunProgram("SYSBLICK.EXE <NUL >C:\\OUT3.TXT"));
  EXPECT_EQ(ChildExitCode(), 0);
  EXPECT_TRUE(ReadFile(dir_ + "/OUT3.TXT").starts_with("Systeminformation\n"));
}

TEST_F(LauncherAdapters, ScannerWithoutClamscanSaysSoAndGivesTwo) {
  // The tools the adapter uses, and no clamscan among them.
  mkdir((dir_ + "/tools").c_str(), 0755);
  // Just these tools are linked into a directory of their own, since a clamscan installed on the
  // host could otherwise be found in the usual ones.
  for (const char* tool : {"mktemp", "rm", "dirname", "basename", "find"})
    ASSERT_EQ(std::system(("ln -s \"$(command -v " + std::string(tool) + ")\" '" + dir_ + "/tools/'").c_str()), 0);
  ASSERT_TRUE(SetEnvVar("PATH", "P:\\;C:\\TOOLS"));
  ASSERT_TRUE(RunProgram("SCAN.EXE *.* /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >&C:\\ERR.TXT"));
  // 2 means that the scan could not be made, apart from 0 for no finding and 1 for a finding.
  EXPECT_EQ(ChildExitCode(), 2);
  EXPECT_NE(ReadFile(dir_ + "/ERR.TXT").find("clamscan"), std::string::npos);
}

TEST_F(LauncherAdapters, ScannerExpandsDosSpecsAndKeepsTheExitCodes) {
  // A stand-in clamscan: lists the files it was given and finds a "virus" in files named VIRUS*.
  mkdir((dir_ + "/bin").c_str(), 0755);
  mkdir((dir_ + "/sub").c_str(), 0755);
  std::ofstream(dir_ + "/sub/virus.com") << "x";
  std::ofstream(dir_ + "/b.doc") << "x";
  const std::string fake = dir_ + "/bin/clamscan";
  // The script sorts the list of files into scanned, so the order of the search does not matter,
  // and writes its arguments to scanargs one per line. It exits with 1 if a listed path contains
  // "virus" in any letter case.
  std::ofstream(fake) << "#!/bin/sh\n"
                         "for a in \"$@\"; do case $a in --file-list=*) sort \"${a#--file-list=}\" > '" + dir_ + "/scanned';; esac; done\n"
                         "printf '%s\\n' \"$@\" > '" + dir_ + "/scanargs'\n"
                         "grep -qi virus '" + dir_ + "/scanned' && exit 1\nexit 0\n";
  chmod(fake.c_str(), 0755);
  ASSERT_TRUE(SetEnvVar("PATH", "P:\\;C:\\BIN;Z:\\USR\\BIN;Z:\\BIN"));

  ASSERT_TRUE(RunProgram("SCAN.EXE C:\\*.DOC /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL"));
  EXPECT_EQ(ChildExitCode(), 0);
  EXPECT_EQ(ReadFile(dir_ + "/scanned"), dir_ + "/b.doc\n");
  ASSERT_TRUE(RunProgram("SCAN.EXE C:\\*.* /SUB /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL"));
  EXPECT_EQ(ChildExitCode(), 1);
  EXPECT_NE(ReadFile(dir_ + "/scanned").find(dir_ + "/sub/virus.com\n"), std::string::npos);
  // Without /D the scanner is told not to remove anything; with /D, below, the argument becomes
  // --remove=yes.
  EXPECT_NE(ReadFile(dir_ + "/scanargs").find("--remove=no"), std::string::npos);
  ASSERT_TRUE(RunProgram("SCAN.EXE C:\\SUB /D /NOBREAK >NUL"));
  EXPECT_EQ(ChildExitCode(), 1);
  EXPECT_NE(ReadFile(dir_ + "/scanargs").find("--remove=yes"), std::string::npos);
}

TEST_F(LauncherAdapters, ScannerFindsATestSignatureWithClamscanAndRemovesTheFileWithD) {
  // The signature database holds the hash of one fixture file; clamscan never needs its own.
  mkdir((dir_ + "/sub").c_str(), 0755);
  std::ofstream(dir_ + "/sub/eicar.dat") << "Trovamat test signature: this file counts as infected.\n";
  std::ofstream(dir_ + "/clean.txt") << "nothing to find\n";
  ASSERT_EQ(std::system(("cd '" + dir_ + "/sub' && sigtool --md5 eicar.dat > ../test.hdb").c_str()), 0);
  setenv("TROVAM_SCAN_DATABASE", (dir_ + "/test.hdb").c_str(), 1);
  // The copy made in SetUp does not hold the database variable yet, so it is made again.
  MakeEnvironmentCopy("P:\\");
  struct Case {
    const char* line;
    int code;
  };
  // The order of the cases matters: the fourth deletes the infected file, and the fifth repeats
  // the second line, which now gives 0 instead of 1.
  const Case cases[] = {
      {"SCAN.EXE *.* /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL", 0},       // sub/ not entered
      {"SCAN.EXE *.* /SUB /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL", 1},
      {"SCAN.EXE !C:\\LIST.TXT /NOBREAK >NUL", 1},                      // a list file of ARJ patterns
      {"SCAN.EXE *.* /SUB /D /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL", 1},
      {"SCAN.EXE *.* /SUB /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE >NUL", 0},  // removed by /D
  };
  // The list has to exist before the third case runs. Its second entry is a pattern with a
  // character set, which matches eicar.dat in sub.
  std::ofstream(dir_ + "/LIST.TXT") << "clean.txt\nsub/[eE]icar.dat\n";
  for (const Case& c : cases) {
    ASSERT_TRUE(RunProgram(c.line)) << c.line;
    EXPECT_EQ(ChildExitCode(), c.code) << c.line;
  }
  struct stat st {};
  EXPECT_NE(stat((dir_ + "/sub/eicar.dat").c_str(), &st), 0);
  EXPECT_EQ(stat((dir_ + "/clean.txt").c_str(), &st), 0);
  unsetenv("TROVAM_SCAN_DATABASE");
}

TEST(LauncherManual, IsCp437WithCrLf) {
  const std::string text = ReadFile(TROVAM_PKG_DIR "/TROVAM.DOC");
  // An empty text would pass the loop below without a single check, so a minimum size is required
  // first.
  ASSERT_GT(text.size(), 1000u);
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lines;
    // The test for i > 0 comes first, so a newline at the very start fails without reading before
    // the text.
    ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "line " << lines;
  }
  EXPECT_NE(text.find("\x81"), std::string::npos);       // ü in CP437
  EXPECT_EQ(text.find("\xC3"), std::string::npos);       // no UTF-8 left
  EXPECT_NE(text.find("TROVAM_DRIVES"), std::string::npos);
}

}  // namespace
}  // namespace dos
