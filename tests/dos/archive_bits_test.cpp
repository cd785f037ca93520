// The archive bit of a backup on Linux: set until a backup marks the file, and set again in
// effect when the file is written, touched or has its inode changed after that backup.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "dos/archive_bits.h"
#include "dos/attributes.h"
#include "dos/files.h"
#include "dos_fixture.h"

namespace {

class ArchiveBitTest : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    MakeFile("c/FILE.TXT", "first");
    path_ = Host("c/FILE.TXT");
    // Written long before the backups of the tests: a file written just before a backup lists it
    // counts as changed again, to be safe.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), old, 0), 0);
    if (!dos::KeepsArchiveBits(Host("c"))) GTEST_SKIP() << "the temporary directory keeps no extended attributes";
  }
  // A backup that listed the file a moment ago marks it.
  void Mark() { ASSERT_TRUE(dos::MarkBackedUp(path_, dos::NowNanoseconds())); }
  std::string path_;
};

TEST_F(ArchiveBitTest, ANewFileCountsAsChangedUntilABackupMarksIt) {
  EXPECT_TRUE(dos::ChangedSinceBackup(path_));
  Mark();
  EXPECT_FALSE(dos::ChangedSinceBackup(path_));
  EXPECT_EQ(dos::GetAttr("C:\\FILE.TXT") & dos::AttrArchive, 0);
}

TEST_F(ArchiveBitTest, WritingOrTouchingAfterTheBackupCountsAsChanged) {
  const struct {
    const char* what;
    void (*change)(const std::string&);
  } changes[] = {
      {"written", [](const std::string& p) { std::ofstream(p, std::ios::app) << "more"; }},
      {"touched", [](const std::string& p) { ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), nullptr, 0), 0); }},
      {"archive bit set", [](const std::string&) { dos::SetAttr("C:\\FILE.TXT", dos::AttrArchive); }},
  };
  for (const auto& c : changes) {
    Mark();
    c.change(path_);
    EXPECT_TRUE(dos::ChangedSinceBackup(path_)) << c.what;
  }
}

// The backup keeps when it listed the file (for its contents) and when it cleared the bit (for
// its inode): a rename or a change of permissions after that counts too.
TEST_F(ArchiveBitTest, BothTimesOfTheBackupAreCompared) {
  Mark();
  const auto times = [this](const std::string& value) {
    ASSERT_EQ(setxattr(path_.c_str(), "user.TROVAM.BACKUP", value.data(), value.size(), 0), 0);
  };
  times("9000000000000000000 9000000000000000000");
  EXPECT_FALSE(dos::ChangedSinceBackup(path_));
  times("9000000000000000000 1");  // the inode changed after the bit was cleared
  EXPECT_TRUE(dos::ChangedSinceBackup(path_));
  times("1 9000000000000000000");  // the contents changed after the file was listed
  EXPECT_TRUE(dos::ChangedSinceBackup(path_));
}

TEST_F(ArchiveBitTest, MarkingKeepsTheOtherAttributes) {
  dos::SetAttr("C:\\FILE.TXT", dos::AttrHidden | dos::AttrSystem | dos::AttrArchive | dos::AttrReadOnly);
  Mark();
  EXPECT_EQ(dos::GetAttr("C:\\FILE.TXT"), dos::AttrHidden | dos::AttrSystem | dos::AttrReadOnly);
  EXPECT_FALSE(dos::ChangedSinceBackup(path_));
}

TEST_F(ArchiveBitTest, ABitClearedByAnotherProgramStillCountsAsChanged) {
  // Samba or Wine cleared it without the backup's times: when the file was written since is
  // unknown, and it is saved rather than missed.
  ASSERT_EQ(setxattr(path_.c_str(), "user.DOSATTRIB", "0x0", 3, 0), 0);
  EXPECT_EQ(dos::GetAttr("C:\\FILE.TXT") & dos::AttrArchive, 0);
  EXPECT_TRUE(dos::ChangedSinceBackup(path_));
}

TEST_F(ArchiveBitTest, AFileSystemWithoutAttributesIsRecognised) {
  setenv("TROVAM_TEST_FAULTS", ("noattributes=" + Host("c")).c_str(), 1);
  EXPECT_FALSE(dos::KeepsArchiveBits(Host("c")));
  EXPECT_FALSE(dos::MarkBackedUp(path_, dos::NowNanoseconds()));
  EXPECT_TRUE(dos::ChangedSinceBackup(path_));
  unsetenv("TROVAM_TEST_FAULTS");
  EXPECT_TRUE(dos::KeepsArchiveBits(Host("c")));
}

}  // namespace
