#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/program.h"
#include "config/session.h"
#include "shell/startup.h"
#include "shell/switches.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/keys.h"

namespace fs = std::filesystem;
using config::Session;

class StartValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trovam-start-XXXXXX";
    // mkdtemp writes the final name into the pattern, which therefore has to be a writable array.
    root = mkdtemp(pattern);
    fs::create_directories(root + "/TEMP");
    chmod((root + "/TEMP").c_str(), 0700);
    setenv("TROVAM_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
    // Values inherited from the caller's environment would otherwise decide TempDir.
    for (const char* name : {"TMPARC", "TEMP", "TMP", "TEMP4DOS"}) unsetenv(name);
    dos::InitDrives();
    char program[] = "/usr/local/bin/trovam";
    char* argv[] = {program, nullptr};
    dos::InitProgram(1, argv);
  }
  void TearDown() override { fs::remove_all(root); }
  void Start(const char* switches) { shell::SessionDefaults(shell::BuildSwitchLine(switches)); }
  std::string root;
};

TEST_F(StartValuesTest, ShellFieldsStartWithTheCursorOnTheFirstCharacter) {
  ui::InitScreen(ui::BackendKind::Headless);
  shell::ShellFieldSettings();
  EXPECT_TRUE(ui::InputSettings.CursorAtStart);
  EXPECT_TRUE(ui::InputSettings.ExitKeys.test(ui::KeyAltX));
  std::string text = "ABC";
  ui::HeadlessPushKey(ui::KeyDel, true);  // deletes under the cursor: the first character
  ui::HeadlessPushKey(ui::KeyEnter);
  ui::ReadText(10, 5, 20, text);
  EXPECT_EQ(text, "BC");
  // InputSettings is global, so the shell's settings would carry over into later tests.
  ui::ResetInputSettings();
}

TEST_F(StartValuesTest, ArchiveDirectoryIsCheckedOnlyWhenOneIsSet) {
  ui::InitScreen(ui::BackendKind::Headless);
  // This key answers reads once the queue is empty. The count of such reads shows whether a box
  // waited, and it runs on through the three calls: 0, 0, then 1.
  ui::HeadlessExhaustedKey = 'X';
  Session = config::SessionSettings{};
  Session.ArchiveDir = "";  // TROVAM.CNF without ARCHIVE line
  shell::CheckArchiveDirectory();
  EXPECT_EQ(ui::HeadlessExhaustedReads(), 0) << ui::ScreenText(11);
  Session.ArchiveDir = "C:\\ARC\\NEU";  // missing: created without a word
  shell::CheckArchiveDirectory();
  EXPECT_TRUE(fs::is_directory(root + "/ARC/NEU"));
  EXPECT_EQ(ui::HeadlessExhaustedReads(), 0);
  Session.ArchiveDir = "Q:\\ARC";  // no such drive: the DOS error box waits for a key
  shell::CheckArchiveDirectory();
  EXPECT_EQ(ui::HeadlessExhaustedReads(), 1);
}

TEST_F(StartValuesTest, SwitchesSetTheirFields) {
  Start(" /jE1 /c /p /asx /#3 /dswap /k /debug /noswap");
  EXPECT_EQ(Session.SfxSwitch, "-je1");
  EXPECT_EQ(Session.ArchiveExt, "EXE");
  EXPECT_EQ(Session.CrcSwitch, " -jt");
  EXPECT_TRUE(Session.PasswordMode);
  EXPECT_EQ(Session.RoutineSfxSwitch, "-je");
  EXPECT_EQ(Session.FrameStyle, 3);
  // The window style is five above the frame style here: 3 + 5 = 8.
  EXPECT_EQ(Session.WindowStyle, 8);
  // /dswap alone is enough for 516, and /noswap leaves this field alone: it only clears
  // SwapEnabled.
  EXPECT_EQ(Session.SwapMethod, 516);
  EXPECT_TRUE(Session.CompressionStatus);
  EXPECT_TRUE(Session.DebugMode);
  EXPECT_FALSE(Session.SwapEnabled);
  EXPECT_EQ(Session.UpdateMode, "u");
}

TEST_F(StartValuesTest, TempDirIsTheFirstExistingOfTheVariables) {
  setenv("TMPARC", "C:\\NICHTDA", 1);
  // A host path with a trailing slash, which comes out in DOS form without it.
  setenv("TEMP", (root + "/TEMP/").c_str(), 1);
  Start("");
  EXPECT_EQ(Session.TempDir, "C:\\TEMP");
  EXPECT_EQ(Session.WorkDir, Session.TempDir);
  // Handed to the programs the shell starts, so that finde writes GROESSE.DAT there.
  EXPECT_EQ(dos::GetEnvVar("TMPARC"), "C:\\TEMP");
}

TEST_F(StartValuesTest, WithoutTempVariablesTheProgramDirectoryServes) {
  Start("");
  EXPECT_EQ(Session.TempDir, Session.ProgramDir);
  EXPECT_EQ(dos::GetEnvVar("TMPARC"), Session.ProgramDir);
  EXPECT_EQ(dos::GetEnvVar("TEMP"), Session.ProgramDir);
}
