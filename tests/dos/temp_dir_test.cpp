/*
 * Checks how a directory for temporary files is chosen on a drive C: mapped to a fresh host
 * directory. PrivateTempDir gets a DOS path, and HostPathOf turns its answer back into a host path
 * whose type and mode can be examined. Each test starts with a world-writable PUBLIC.
 */
#include "dos/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dos/drives.h"
#include "dos/paths.h"

namespace fs = std::filesystem;

class PrivateTempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trovam-locate-XXXXXX";
    root = mkdtemp(pattern);
    setenv("TROVAM_DRIVES", ("C=" + root).c_str(), 1);
    dos::InitDrives();
    fs::create_directory(root + "/PUBLIC");
    // The umask would strip bits from a mode given at creation, so it is set afterwards.
    chmod((root + "/PUBLIC").c_str(), 01777);
  }
  void TearDown() override { fs::remove_all(root); }
  std::string root;
};

TEST_F(PrivateTempDirTest, SharedDirectoryGetsAPrivateSubdirectory) {
  std::string dir = dos::PrivateTempDir("C:\\PUBLIC");
  std::string host = dos::HostPathOf(dir);
  EXPECT_EQ(fs::path(host).parent_path(), fs::path(root + "/PUBLIC"));
  // lstat looks at the entry itself, so a link to a directory would fail the check below.
  struct stat info {};
  ASSERT_EQ(lstat(host.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrivateTempDirTest, APlantedLinkIsNotUsed) {
  fs::create_directory(root + "/elsewhere");
  // The link occupies the name made of "trovam-" and the user id, so another name has to be
  // chosen.
  fs::create_directory_symlink(root + "/elsewhere", root + "/PUBLIC/trovam-" + std::to_string(getuid()));
  std::string host = dos::HostPathOf(dos::PrivateTempDir("C:\\PUBLIC"));
  EXPECT_NE(host.find("/PUBLIC/trovam-"), std::string::npos);
  EXPECT_FALSE(fs::is_symlink(host));
}

TEST_F(PrivateTempDirTest, OwnDirectoryIsKept) {
  fs::create_directory(root + "/MINE");
  chmod((root + "/MINE").c_str(), 0700);
  EXPECT_EQ(dos::PrivateTempDir("C:\\MINE"), "C:\\MINE");
}
