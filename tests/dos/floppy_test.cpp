// Floppy drives of the DOS view: which exist, which type their device gives, and when a disk
// counts as readable.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/floppy_device.h"
#include "dos/system.h"
#include "dos_fixture.h"

namespace {

class FloppyDriveTest : public DosDrivesTest {
 protected:
  // Maps B as well: to `device` (may be empty) with directory b.
  void MapDriveB(const std::string& device) {
    if (!Exists(Host("b"))) MakeDir("b");
    const std::string table = "C=" + Host("c") + ";D=" + Host("d") + ";A=" + Host("a") + "," + Host("a.img") +
                              ";B=" + Host("b") + (device.empty() ? "" : "," + device);
    setenv("TROVAM_DRIVES", table.c_str(), 1);
    dos::InitDrives();
  }
  void ResizeImage(std::int64_t size) { ASSERT_EQ(truncate(Host("a.img").c_str(), size), 0); }
};

TEST_F(FloppyDriveTest, TwoFloppyDrivesOnlyWhenBothAreMapped) {
  EXPECT_EQ(dos::DriveLetters(), "ACD");
  EXPECT_FALSE(dos::IsFloppy('B'));
  MapDriveB("");
  EXPECT_EQ(dos::DriveLetters(), "ABCD");
  EXPECT_TRUE(dos::IsFloppy('B'));
}

TEST_F(FloppyDriveTest, DriveTypeFollowsTheDeviceSize) {
  const struct {
    std::int64_t size;
    int type;
  } cases[] = {{368640, 0}, {1228800, 1}, {737280, 2}, {1474560, 7}, {2949120, 9}, {0, 7}, {1000000, 255}, {512, 255}};
  for (const auto& c : cases) {
    ResizeImage(c.size);
    EXPECT_EQ(dos::DriveType(0), c.type) << c.size;
  }
  ASSERT_EQ(unlink(Host("a.img").c_str()), 0);
  EXPECT_EQ(dos::DriveType(0), 7);  // a new image becomes the 1.44 MB drive
  EXPECT_EQ(dos::ProbeFloppyDrive('A').Kind, dos::FloppyDeviceKind::NewImage);
}

TEST_F(FloppyDriveTest, DevicesThatAreNoImages) {
  MapDriveB(Host("no/such/dir/b.img"));
  EXPECT_EQ(dos::ProbeFloppyDrive('B').Kind, dos::FloppyDeviceKind::NotReady);
  EXPECT_FALSE(dos::FloppyReady('B'));
  MapDriveB("/dev/no-such-floppy");
  EXPECT_EQ(dos::ProbeFloppyDrive('B').Kind, dos::FloppyDeviceKind::NotReady);
  MapDriveB(Host("d"));
  EXPECT_EQ(dos::ProbeFloppyDrive('B').Kind, dos::FloppyDeviceKind::Unusable);
  EXPECT_EQ(dos::DriveType(1), 255);
  EXPECT_FALSE(dos::FloppyReady('B'));
  MapDriveB("");
  EXPECT_EQ(dos::DriveType(1), 7);
  EXPECT_TRUE(dos::FloppyReady('B'));  // the directory stands for the disk
}

TEST_F(FloppyDriveTest, ReadableMeansTheFirstSectorReads) {
  ResizeImage(1000000);
  EXPECT_TRUE(dos::FloppyReady('A'));  // readable, though no floppy format
  ResizeImage(511);
  EXPECT_FALSE(dos::FloppyReady('A'));
  ResizeImage(0);
  EXPECT_FALSE(dos::FloppyReady('A'));
}

}  // namespace

namespace {

// A floppy holds what its format holds, whatever the host file system has free.
TEST_F(FloppyDriveTest, SizeAndFreeSpaceComeFromTheFormat) {
  const struct {
    std::int64_t image;
    std::int64_t capacity;
  } formats[] = {{368640, 362496}, {737280, 730112}, {1228800, 1213952}, {1474560, 1457664}, {0, 1457664}};
  MakeDir("a/SUB");
  MakeFile("a/ONE.DAT", std::string(100000, 'x'));
  MakeFile("a/SUB/TWO.DAT", std::string(50000, 'y'));
  ASSERT_EQ(symlink(Host("a/ONE.DAT").c_str(), Host("a/LINK.DAT").c_str()), 0);  // counts as a link only
  for (const auto& f : formats) {
    ResizeImage(f.image);
    EXPECT_EQ(dos::DiskSize('A'), f.capacity) << f.image;
    EXPECT_EQ(dos::DiskFree('A'), f.capacity - 150000) << f.image;
  }
  ResizeImage(368640);
  MakeFile("a/BIG.DAT", std::string(300000, 'z'));
  EXPECT_EQ(dos::DiskFree('A'), 0);  // never below nothing
}

TEST_F(FloppyDriveTest, TestFaultsSetSizeAndFreeSpacePerDrive) {
  setenv("TROVAM_TEST_FAULTS", "size=20480000;size.D=1000;free.D=10", 1);
  EXPECT_EQ(dos::DiskSize('C'), 20480000);
  EXPECT_EQ(dos::DiskSize('D'), 1000);
  EXPECT_EQ(dos::DiskFree('D'), 10);
  EXPECT_EQ(dos::DiskSize('Q'), -1);  // no such drive
  unsetenv("TROVAM_TEST_FAULTS");
}

}  // namespace
