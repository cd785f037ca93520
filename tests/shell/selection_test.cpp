// The free-space check of copying archives: a target whose drive has less room than the marked
// files need is refused before anything is copied.
#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

#include "arj_fixture.h"
#include "bind_mount.h"
#include "shell/selection.h"

namespace {

class SelectionTest : public ArjDriveTest {
 protected:
  std::int64_t FreeOnC() const {
    struct statvfs fs {};
    if (statvfs(Host("c").c_str(), &fs) != 0) return -1;
    return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
  }
};

TEST_F(SelectionTest, TargetWithRoomIsAccepted) {
  EXPECT_TRUE(shell::TargetHasRoom("C:\\OUT", 1));
  EXPECT_TRUE(shell::TargetHasRoom("C:", 1));    // the current directory of drive C
  EXPECT_TRUE(shell::TargetHasRoom("C:\\", 0));
}

TEST_F(SelectionTest, TargetTooSmallIsRefused) {
  const std::int64_t free = FreeOnC();
  ASSERT_GT(free, 0);
  // More than the drive has, also when the drive is named without a directory.
  EXPECT_FALSE(shell::TargetHasRoom("C:\\OUT", free + (std::int64_t{1} << 30)));
  EXPECT_FALSE(shell::TargetHasRoom("C:", free + (std::int64_t{1} << 30)));
}

TEST_F(SelectionTest, DriveWithoutKnownFreeSpaceIsRefused) {
  EXPECT_FALSE(shell::TargetHasRoom("Q:\\BACKUP", 1));  // Q is not mapped
  EXPECT_FALSE(shell::TargetHasRoom("Q:", 0));
}

TEST_F(SelectionTest, BranchAfterMovingKeepsWhatArjLeftBehind) {
  // ARJ moved away the files it archived; a file it did not take keeps its directories.
  std::filesystem::create_directories(Host("c/branch/emptied/deeper"));
  std::filesystem::create_directories(Host("c/branch/kept"));
  { std::ofstream(Host("c/branch/kept/NOTARC.DAT")) << "x"; }
  shell::DeleteBranchWithWindow("C:\\BRANCH", "C:\\", true);
  EXPECT_FALSE(std::filesystem::exists(Host("c/branch/emptied")));
  EXPECT_TRUE(std::filesystem::exists(Host("c/branch/kept/NOTARC.DAT")));
  shell::DeleteBranchWithWindow("C:\\BRANCH", "C:\\", false);  // 9/9: the whole branch
  EXPECT_FALSE(std::filesystem::exists(Host("c/branch")));
}

TEST_F(SelectionTest, BranchWalksNeverEnterAMountPoint) {
  std::filesystem::create_directories(Host("d/outside/empty"));
  { std::ofstream(Host("d/outside/precious.txt")) << "keep"; }
  std::filesystem::create_directories(Host("c/branch/bound"));
  {
    BindMount bound(Host("d/outside"), Host("c/branch/bound"));
    if (!bound.Mounted()) GTEST_SKIP() << "no bind mounts here";
    shell::DeleteBranchWithWindow("C:\\BRANCH", "C:\\", true);   // after moving into an archive
    shell::DeleteBranchWithWindow("C:\\BRANCH", "C:\\", false);  // 9/9
  }
  EXPECT_TRUE(std::filesystem::exists(Host("d/outside/empty")));
  EXPECT_TRUE(std::filesystem::exists(Host("d/outside/precious.txt")));
}

}  // namespace
