// Floppy drives A and B mapped to directories and image files in a temporary directory, a
// headless screen, and the checks of the image that outside tools make (fsck.fat, mtools).
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "read_file.h"
#include "ui/backend.h"
#include "ui/headless_backend.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "viewer/temp_dir.h"

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// fsck.fat -n finds nothing to mend. fsck.fat 4.2 reads a volume label at 2Bh of every FAT12 boot
// sector, also of one without the extended BPB (this one holds boot code there), and calls it
// invalid: that one remark is no finding.
inline ::testing::AssertionResult FileSystemIsClean(const std::string& image) {
  const CommandResult fsck = RunCommand("fsck.fat -n '" + image + "'");
  std::istringstream lines(fsck.output);
  std::string line;
  std::string findings;
  while (std::getline(lines, line)) {
    if (line.empty() || line.starts_with("fsck.fat ") || line == "Leaving filesystem unchanged." ||
        line == "Label '' stored in boot sector is not valid." || line == "  Auto-removing label from boot sector." ||
        line.starts_with(image + ": "))
      continue;
    findings += line + "\n";
  }
  if ((fsck.exitCode == 0 || fsck.exitCode == 1) && findings.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "fsck.fat: exit " << fsck.exitCode << "\n" << fsck.output;
}

class FloppyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    std::filesystem::create_directories(dir_ / "a");
    std::filesystem::create_directories(dir_ / "b");
    std::filesystem::create_directories(dir_ / "c");
    ASSERT_EQ(chdir((dir_ / "c").c_str()), 0);
    MapDrives(dir_ / "a.img", "");
    ui::InitScreen(ui::BackendKind::Headless);
  }
  void TearDown() override {
    ui::DoneScreen();
    unsetenv("TROVAM_TEST_FAILING_SECTORS");
    unsetenv("TROVAM_DRIVES");
    if (chdir(oldCwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldCwd_;
    dos::InitDrives();
  }

  // Drive A (and B when `deviceB` is not empty) with these devices; an empty device for A maps
  // the directory alone.
  void MapDrives(const std::string& deviceA, const std::string& deviceB) {
    std::string table = "C=" + (dir_ / "c") + ";A=" + (dir_ / "a") + (deviceA.empty() ? "" : "," + deviceA);
    if (!deviceB.empty()) table += ";B=" + (dir_ / "b") + "," + deviceB;
    setenv("TROVAM_DRIVES", table.c_str(), 1);
    dos::InitDrives();
  }
  void MakeImage(const std::string& name, std::size_t size) const {
    std::ofstream(dir_ / name, std::ios::binary) << std::string(size, '\0');
  }
  std::string Image(const std::string& name = "a.img") const { return dir_ / name; }

  // Rows of the screen the headless backend showed last (the last box or window before the end).
  std::string ShownText(int row, int col, int len) const {
    const auto& shown = static_cast<ui::HeadlessBackend&>(ui::CurrentBackend()).shown;
    std::string text;
    for (int c = col; c < col + len; ++c) text += static_cast<char>(shown[static_cast<std::size_t>((row - 1) * 80 + c - 1)].ch);
    return text;
  }
  unsigned char ShownAttr(int row, int col) const {
    const auto& shown = static_cast<ui::HeadlessBackend&>(ui::CurrentBackend()).shown;
    return shown[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr;
  }

  // Collects the screen whenever a key is waited for (the error boxes).
  void RecordScreens() {
    ui::SetIdleHook([this] {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += ui::ScreenText(row) + "\n";
      if (screens_.empty() || screens_.back() != screen) screens_.push_back(screen);
    });
  }
  bool SawText(const std::string& text) const {
    for (const std::string& screen : screens_)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }

  viewer_test::TempDir dir_;
  std::vector<std::string> screens_;

 private:
  std::string oldCwd_;
};
