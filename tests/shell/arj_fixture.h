// A temporary directory mapped as drive C: (Z: is the host root, so Z:\USR\BIN\ARJ.EXE is the
// real arj), the environment copy, the headless screen and fresh session settings.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/colours.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_bridge.h"
#include "config/session.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/screen.h"

// SetUp builds the directory tree and points the process-wide state at it: working directory,
// drive table, environment copy, screen, session and hooks. Tests then name files by DOS path in
// the session and check the results by host path through Host. A derived SetUp has to call this
// one first, since base_ is empty until then. TearDown runs after each test, so nothing set here
// reaches the next one through the drive mapping or the working directory.
class ArjDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/arj_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base_ = pattern;
    // Parents come first: mkdir creates one level only.
    for (const char* dir : {"c", "c/arc", "c/src", "c/out", "c/tmp"}) MakeDir(dir);
    // Set before InitDrives, which has to run again after any later change to the variable.
    setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";Z=/").c_str(), 1);
    ASSERT_EQ(chdir(Host("c").c_str()), 0);
    dos::InitDrives();
    dos::MakeEnvironmentCopyFrom({"PATH=Z:\\USR\\BIN;Z:\\BIN", "COMSPEC="}, 4096);
    ui::InitScreen(ui::BackendKind::Headless);
    config::Session = config::SessionSettings{};
    config::Session.ArjPath = "Z:\\USR\\BIN\\ARJ.EXE";
    config::Session.TempDir = "C:\\TMP";
    config::Session.WorkDir = "C:\\TMP";
    config::Session.ArchiveName = "C:\\ARC\\TEST";
    config::Session.ArchiveExt = "ARJ";
    dos::BeforeChildHook = nullptr;
    dos::AfterChildHook = nullptr;
    shell::InstallArjBridge();
  }

  void TearDown() override {
    dos::ArgumentHook = nullptr;
    // Leaves the tree before it is deleted; ADD_FAILURE, unlike ASSERT, lets the remaining
    // clean-up run.
    if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd_;
    unsetenv("TROVAM_DRIVES");
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
    dos::InitDrives();
  }

  // The colours and the field keys of the shell: F10 ends a whole dialog, Esc a field.
  static void UseShellFields() {
    config::InitColours(true);
    ui::ResetInputSettings();
    ui::InputSettings.ExitKeys = ui::KeySetOf({ui::KeyEnter, ui::KeyEsc, ui::KeyMouseLeft, ui::KeyMouseRight,
                                               ui::KeyAltX, ui::KeyF10});
  }

  std::string Host(const std::string& relative) const { return base_ + "/" + relative; }
  // A failed ASSERT returns from this helper only, so the caller carries on. An existing directory
  // counts as failure.
  void MakeDir(const std::string& relative) { ASSERT_EQ(mkdir(Host(relative).c_str(), 0755), 0) << relative; }
  void MakeFile(const std::string& relative, const std::string& content) {
    std::ofstream out(Host(relative), std::ios::binary);
    out << content;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string ReadFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Exists(const std::string& hostPath) {
    struct stat st {};
    return stat(hostPath.c_str(), &st) == 0;
  }
  // All rows of the headless screen, joined by line ends.
  static std::string ScreenDump() {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += ui::ScreenText(row) + "\n";
    return text;
  }

  std::string base_;

 private:
  std::string oldCwd_;
};
