// finde over drives C: and D: of a temporary tree: its lines, totals, deleting, GROESSE.DAT and
// exit codes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "dos/dos_fixture.h"
#include "dos/drives.h"
#include "finder/finde.h"
namespace {

// The five variables steer which drives are searched and where the total file goes. They are
// cleared before each test, so the caller's environment cannot change the results, and again
// afterwards, so nothing leaks into the next one.
class FindeTest : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    for (const char* name : {"FF", "TMPARC", "TEMP", "TMP", "TEMP4DOS"}) unsetenv(name);
  }
  void TearDown() override {
    for (const char* name : {"FF", "TMPARC", "TEMP", "TMP", "TEMP4DOS"}) unsetenv(name);
    DosDrivesTest::TearDown();
  }
  // The program's output (UTF-8 with CR LF, as written) and its exit code.
  std::string Run(const std::vector<std::string>& arguments, int* exitCode = nullptr) {
    std::ostringstream out;
    const int code = finder::RunFinde(arguments, out);
    if (exitCode != nullptr) *exitCode = code;
    return out.str();
  }
  // Two drives with .BAK files, one hidden, one in a hidden directory, one behind a linked directory.
  void MakeTwoDrives() {
    // A search for *.BAK finds three files here: 100 + 2000 + 30 = 2130 bytes. The hidden file and
    // the one in the hidden directory stay out of the count.
    MakeDir("c/DOS");
    MakeDir("c/.cache");
    MakeDir("d/ALT");
    MakeFile("c/ROOT.BAK", std::string(100, 'x'));
    MakeFile("c/DOS/CONFIG.BAK", std::string(2000, 'x'));
    MakeFile("c/DOS/KEEP.TXT");
    MakeFile("c/.secret.bak");
    MakeFile("c/.cache/IN.BAK");
    MakeFile("d/ALT/OLD.BAK", std::string(30, 'x'));
    // If the search followed this link, OLD.BAK would be listed a second time, under C:\LINKED.
    std::filesystem::create_directory_symlink(Host("d/ALT"), Host("c/LINKED"));
    // FF lists the drives to search, in this order, for arguments that name no drive.
    setenv("FF", "CD", 1);
  }
};

TEST_F(FindeTest, ListsAndTotalsEveryDriveOfFF) {
  MakeTwoDrives();
  int code = -1;
  const std::string out = Run({"*.BAK"}, &code);
  // Names end in column 14, and sizes are set right in eight columns after a blank. The kBytes are
  // cut, not rounded: 2130 / 1024 gives 2.
  EXPECT_EQ(out, "\r\nC:\\\r\n"
                 "      ROOT.BAK      100 Bytes.\r\n"
                 "\r\nC:\\DOS\r\n"
                 "    CONFIG.BAK     2000 Bytes.\r\n"
                 "\r\nD:\\ALT\r\n"
                 "       OLD.BAK       30 Bytes.\r\n"
                 "\r\n    3 Dateien gefunden. Gesamtgröße: 2130 Bytes ( = 2 kBytes.)\r\n");
  EXPECT_EQ(code, 255);
}

TEST_F(FindeTest, ArgumentDriveRulesThisAndLaterArguments) {
  MakeTwoDrives();
  MakeFile("c/NOTE.TXT");
  MakeFile("d/README.TXT");
  // The drive in "D:*.TXT" stays in force for what follows: NOTE.TXT on C is not listed, and the
  // second "*.BAK" searches D alone. OLD.BAK is therefore counted twice: 2130 + 4 + 30 = 2164
  // bytes in 5 files.
  const std::string out = Run({"*.BAK", "D:*.TXT", "*.BAK"});
  EXPECT_EQ(out, "\r\nC:\\\r\n      ROOT.BAK      100 Bytes.\r\n"
                 "\r\nC:\\DOS\r\n    CONFIG.BAK     2000 Bytes.\r\n"
                 "\r\nD:\\ALT\r\n       OLD.BAK       30 Bytes.\r\n"
                 "\r\nD:\\\r\n    README.TXT        4 Bytes.\r\n"
                 "\r\nD:\\ALT\r\n       OLD.BAK       30 Bytes.\r\n"
                 "\r\n    5 Dateien gefunden. Gesamtgröße: 2164 Bytes ( = 2 kBytes.)\r\n");
}

TEST_F(FindeTest, DeleteSwitchDeletesAndSaysSo) {
  MakeTwoDrives();
  // The host lets a read-only file be removed when its directory is writable, so the refusal has
  // to come from the DOS rules the program keeps.
  ASSERT_EQ(chmod(Host("c/ROOT.BAK").c_str(), 0444), 0);  // read-only: DOS refuses, still counted
  const std::string out = Run({"*.BAK", "/D"});
  EXPECT_NE(out.find("    3 Dateien gelöscht. Gesamtgröße: 2130 Bytes"), std::string::npos) << out;
  EXPECT_FALSE(Exists(Host("c/DOS/CONFIG.BAK")));
  EXPECT_FALSE(Exists(Host("d/ALT/OLD.BAK")));
  EXPECT_TRUE(Exists(Host("c/ROOT.BAK")));
  EXPECT_TRUE(Exists(Host("c/.secret.bak")));
  EXPECT_TRUE(Exists(Host("c/.cache/IN.BAK")));
  EXPECT_TRUE(Exists(Host("c/DOS/KEEP.TXT")));
}

TEST_F(FindeTest, SwitchesAnywhereAndArgumentsCutToTwelve) {
  MakeFile("c/ABCDEFGH.TXT");
  MakeFile("c/ABCDEFGH.TX");
  // "/#/G" run together: quiet, and the total goes to GROESSE.DAT beside nothing else.
  setenv("TMPARC", Host("c").c_str(), 1);
  int code = -1;
  EXPECT_EQ(Run({"ABCDEFGH.TXT", "/#/G"}, &code), "");
  EXPECT_EQ(code, 255);
  // The total is stored as a 32-bit number, low byte first: 4 bytes found give 04 00 00 00. The
  // length is passed because the literal contains zeros.
  EXPECT_EQ(ReadFile(Host("c/GROESSE.DAT")), std::string("\x04\0\0\0", 4));
  // An argument is cut to 12 characters; a switch stuck to a pattern is taken out of it.
  EXPECT_NE(Run({"abcdefgh.txtx"}).find(" ABCDEFGH.TXT "), std::string::npos);
  // Without the switch the pattern is *.TX, which must match the extension TX and not TXT.
  const std::string stuck = Run({"*.TX/G"});
  EXPECT_NE(stuck.find(" ABCDEFGH.TX "), std::string::npos) << stuck;
  EXPECT_EQ(stuck.find("ABCDEFGH.TXT"), std::string::npos) << stuck;
  // A lone switch is no pattern.
  EXPECT_EQ(Run({"/G"}), "\r\n    0 Dateien gefunden. Gesamtgröße: 0 Bytes ( = 0 kBytes.)\r\n");
  // Nothing found: the totals line with zeros.
  EXPECT_EQ(Run({"*.NIX"}, &code), "\r\n    0 Dateien gefunden. Gesamtgröße: 0 Bytes ( = 0 kBytes.)\r\n");
  EXPECT_EQ(code, 0);
}

TEST_F(FindeTest, TotalFileGoesToTheFirstExistingTemporaryDirectory) {
  MakeDir("c/TEMP");
  // 3145728 is 3 x 1048576, so the exit code is 3 and the stored total is 300000h, in the file 00
  // 00 30 00.
  MakeFile("c/X.BIG", std::string(3145728, 'x'));
  // The variables hold host paths, as every program of the package receives them.
  setenv("TMPARC", Host("nowhere").c_str(), 1);
  // TMPARC names a missing directory and is passed over. TEMP is next, and its trailing slash must
  // not spoil the file name.
  setenv("TEMP", (Host("c/TEMP") + "/").c_str(), 1);
  setenv("TMP", Host("d/TMP").c_str(), 1);
  int code = -1;
  Run({"*.BIG", "/#", "/G"}, &code);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(ReadFile(Host("c/TEMP/GROESSE.DAT")), std::string("\0\0\x30\0", 4));
  // An older file is replaced.
  MakeFile("c/X.BIG", "");
  Run({"*.BIG", "/#/G"});
  EXPECT_EQ(ReadFile(Host("c/TEMP/GROESSE.DAT")), std::string(4, '\0'));
}

TEST_F(FindeTest, ASparseFileOfFiveGigabytesCountsWhole) {
  MakeFile("c/HUGE.DAT");
  // truncate extends the file without writing data, so five gigabytes need hardly any disk space.
  // The shift is done in 64 bits because the result does not fit an int.
  ASSERT_EQ(truncate(Host("c/HUGE.DAT").c_str(), std::int64_t{5} << 30), 0);
  setenv("TMPARC", Host("c").c_str(), 1);
  int code = -1;
  const std::string out = Run({"*.DAT", "/G"}, &code);
  EXPECT_NE(out.find("      HUGE.DAT 5368709120 Bytes.\r\n"), std::string::npos) << out;
  // GROESSE.DAT matches *.DAT too; a count of 1 shows that it is not there yet while the search
  // runs.
  EXPECT_NE(out.find("    1 Dateien gefunden. Gesamtgröße: 5368709120 Bytes ( = 5242880 kBytes.)"), std::string::npos);
  EXPECT_EQ(code, 255);
  // A total beyond 32 bits takes eight bytes: 140000000h is stored as 00 00 00 40 01 00 00 00.
  EXPECT_EQ(ReadFile(Host("c/GROESSE.DAT")), std::string("\0\0\0\x40\x01\0\0\0", 8));
}

// The code is the low byte of the megabytes, with 255 in place of 0 when anything was found. 257
// MB leave 1, 256 MB leave 0 and become 255, and 2^40 bytes plus 7 MB leave 7.
TEST_F(FindeTest, ExitCodeIsTheTotalInWholeMegabytes) {
  const struct {
    std::int64_t total;
    int code;
  } cases[] = {{0, 0}, {1, 255}, {500000, 255}, {3145728, 3}, {256 << 20, 255}, {257 << 20, 1},
               {std::int64_t{5} << 30, 255}, {(std::int64_t{1} << 40) + (7 << 20), 7}};
  for (const auto& c : cases) EXPECT_EQ(finder::ExitCodeForTotal(c.total), c.code) << c.total;
}

TEST_F(FindeTest, ProgramWritesUtf8AndEndsWithTheExitCode) {
  MakeFile("c/\xC3\x84RGER.BAK", std::string(500000, 'x'));
  // The quotes around *.BAK keep the shell from expanding it, so the program gets the pattern
  // itself.
  const std::string command = "cd '" + Host("c") + "' && '" TROVAM_PKG_DIR "/finde' '*.BAK' > '" + Host("out") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  // Ä is two bytes but one column, so five blanks precede the nine characters. The last literal is
  // split after \x9F because the following e would be read as another hex digit.
  EXPECT_EQ(ReadFile(Host("out")), "\r\nC:\\\r\n     \xC3\x84RGER.BAK   500000 Bytes.\r\n"
                                   "\r\n    1 Dateien gefunden. Gesamtgr\xC3\xB6\xC3\x9F" "e: 500000 Bytes ( = 488 kBytes.)\r\n");
}

}  // namespace
