// The host's use of a floppy device, read from mount tables and loop devices of our own making.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "format/device_in_use.h"
#include "viewer/temp_dir.h"

namespace {

// tables_ points the check at files in a temporary directory, so the mounts and loop devices of
// the real host have no influence. At the start neither image is named in any table.
class DeviceInUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // loop3 has no backing_file yet and sda no loop directory; the search has to pass over both.
    std::filesystem::create_directories(dir_ / "sys/block/loop3/loop");
    std::filesystem::create_directories(dir_ / "sys/block/sda");
    std::filesystem::create_directories(dir_ / "sys/dev/block");
    tables_.Mounts = dir_ / "mounts";
    tables_.SysBlock = dir_ / "sys/block";
    tables_.SysDevBlock = dir_ / "sys/dev/block";
    Write("mounts", "proc /proc proc rw 0 0\n/dev/vda1 / ext4 rw 0 0\n");
    Write("my disk.img", std::string(1474560, '\0'));
    Write("other.img", std::string(737280, '\0'));
  }
  // Opening the stream empties an existing file, so a second Write replaces the table. The
  // temporary stream closes at the end of the statement, before DeviceInUse reads.
  void Write(const std::string& name, const std::string& content) { std::ofstream(dir_ / name, std::ios::binary) << content; }

  viewer_test::TempDir dir_;
  format::HostTables tables_;
};

TEST_F(DeviceInUseTest, AnImageInTheMountTable) {
  EXPECT_FALSE(format::DeviceInUse(dir_ / "my disk.img", tables_));
  std::string escaped = dir_ / "my disk.img";
  // Mount tables write a blank in a path as octal \040. One blank is replaced, so the temporary
  // directory's own path must contain none.
  escaped.replace(escaped.find(' '), 1, "\\040");
  Write("mounts", "proc /proc proc rw 0 0\n" + escaped + " /mnt/floppy vfat rw 0 0\n");
  EXPECT_TRUE(format::DeviceInUse(dir_ / "my disk.img", tables_));
  EXPECT_FALSE(format::DeviceInUse(dir_ / "other.img", tables_));
}

TEST_F(DeviceInUseTest, AnImageBehindALoopDevice) {
  Write("sys/block/loop3/loop/backing_file", dir_ / "other.img" + std::string("\n"));
  EXPECT_TRUE(format::DeviceInUse(dir_ / "other.img", tables_));
  EXPECT_FALSE(format::DeviceInUse(dir_ / "my disk.img", tables_));
  // Reached through a link it is the same image.
  std::filesystem::create_symlink(dir_ / "other.img", dir_ / "link.img");
  EXPECT_TRUE(format::DeviceInUse(dir_ / "link.img", tables_));
  // The kernel adds this suffix once the backing file's name is removed; the device still counts
  // as using it.
  Write("sys/block/loop3/loop/backing_file", dir_ / "other.img" + std::string(" (deleted)\n"));
  EXPECT_TRUE(format::DeviceInUse(dir_ / "other.img", tables_));
}

TEST_F(DeviceInUseTest, AMissingDeviceIsNotInUse) {
  EXPECT_FALSE(format::DeviceInUse(dir_ / "none.img", tables_));
}

}  // namespace
