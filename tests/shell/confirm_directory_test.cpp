#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dos/drives.h"
#include "shell/prompts.h"
#include "config/session.h"
#include "ui/backend.h"

namespace fs = std::filesystem;

namespace {

class ConfirmDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trovam-confirm-XXXXXX";
    root = mkdtemp(pattern);
    setenv("TROVAM_DRIVES", ("C=" + root + ";Z=/").c_str(), 1);
    dos::InitDrives();
    ui::InitScreen(ui::BackendKind::Headless);
    config::Session = config::SessionSettings{};
  }
  void TearDown() override {
    ui::DoneScreen();
    fs::remove_all(root);
  }
  std::string root;
};

// A path longer than the box can show is made whole, never cut and then used.
TEST_F(ConfirmDirectoryTest, MakesTheWholeLongPathOnYes) {
  std::string path = "C:\\" + std::string(40, 'A') + "\\" + std::string(40, 'B');
  ui::HeadlessPushKey('j');
  EXPECT_TRUE(shell::ConfirmDirectory(path, shell::DirField::ArchiveDir));
  EXPECT_EQ(path.size(), 84u);
  EXPECT_TRUE(fs::is_directory(root + "/" + std::string(40, 'A') + "/" + std::string(40, 'B')));
  EXPECT_EQ(config::Session.ArchiveDir, path);
}

TEST_F(ConfirmDirectoryTest, AnyOtherKeyMakesNothing) {
  std::string path = "C:\\NEU";
  ui::HeadlessPushKey('n');
  EXPECT_FALSE(shell::ConfirmDirectory(path));
  EXPECT_FALSE(fs::exists(root + "/NEU"));
  std::string empty;
  EXPECT_TRUE(shell::ConfirmDirectory(empty));
}

}  // namespace
