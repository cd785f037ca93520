// The finders' walk over drives C: and D: of a temporary tree: which directories it enters,
// which files it reports, and under which DOS names.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/files.h"
#include "dos/finder_walk.h"
#include "dos_fixture.h"

namespace {

class FinderWalkTest : public DosDrivesTest {
 protected:
  // Every file reported, as "DIR|NAME SIZE" in the order of the walk.
  std::vector<std::string> Walked(const std::string& drives, const std::string& pattern) {
    std::vector<std::string> seen;
    dos::FinderWalk walk(drives);
    for (const char letter : drives)
      walk.Walk(letter, pattern, [&](const std::string& dir, const std::vector<dos::WalkFile>& files) {
        EXPECT_FALSE(files.empty());
        for (const dos::WalkFile& file : files) seen.push_back(dir + "|" + file.Name + " " + std::to_string(file.Size));
      });
    return seen;
  }
};

using Lines = std::vector<std::string>;

// Directory order is the sorted order of the host names (upper case before lower case).
TEST_F(FinderWalkTest, FilesFirstThenSubdirectoriesInNameOrder) {
  MakeDir("c/B");
  MakeDir("c/A");
  MakeDir("c/A/DEEP");
  MakeFile("c/Z.TXT", "12");
  MakeFile("c/B/X.TXT", "1");
  MakeFile("c/A/DEEP/Y.TXT", "123");
  MakeFile("c/A/OTHER.DAT");
  MakeFile("c/long name.txt", "1234");
  EXPECT_EQ(Walked("C", "*.TXT"), (Lines{"C:\\|Z.TXT 2", "C:\\|LONGNA~1.TXT 4", "C:\\A\\DEEP|Y.TXT 3", "C:\\B|X.TXT 1"}));
}

TEST_F(FinderWalkTest, HiddenEntriesLinksAndAttributedDirectoriesAreLeftOut) {
  MakeDir("c/.hidden");
  MakeFile("c/.hidden/IN.BAK");
  MakeFile("c/.dot.bak");
  MakeFile("c/SHOWN.BAK");
  MakeFile("c/SYSTEM.BAK");
  MakeDir("c/ARCHIVE");  // a directory with the archive bit is not entered
  MakeFile("c/ARCHIVE/IN.BAK");
  MakeDir("c/KEPT");
  MakeFile("c/KEPT/IN.BAK");
  MakeDir("d/OUT");
  MakeFile("d/OUT/FAR.BAK");
  std::filesystem::create_directory_symlink(Host("d/OUT"), Host("c/LINKDIR"));
  std::filesystem::create_symlink(Host("c/SHOWN.BAK"), Host("c/ALIAS.BAK"));
  ASSERT_NE(dos::SetAttr("C:\\SYSTEM.BAK", dos::AttrSystem), 0);
  ASSERT_NE(dos::SetAttr("C:\\ARCHIVE", dos::AttrDirectory | dos::AttrArchive), 0);
  // A read-only directory is entered: DOS directories carry no read-only bit.
  chmod(Host("c/KEPT").c_str(), 0555);
  EXPECT_EQ(Walked("C", "*.BAK"), (Lines{"C:\\|ALIAS.BAK 4", "C:\\|SHOWN.BAK 4", "C:\\KEPT|IN.BAK 4"}));
  chmod(Host("c/KEPT").c_str(), 0755);
}

TEST_F(FinderWalkTest, AnotherListedDriveIsSearchedUnderItsOwnLetterOnly) {
  // Drive Z holds the whole temporary tree, so C and D lie inside it.
  const std::string table = "C=" + Host("c") + ";D=" + Host("d") + ";Z=" + base_;
  setenv("TROVAM_DRIVES", table.c_str(), 1);
  dos::InitDrives();
  MakeFile("c/IN.C");
  MakeFile("d/IN.D");
  MakeFile("TOP.X");
  EXPECT_EQ(Walked("CZ", "*.*"), (Lines{"C:\\|IN.C 4", "Z:\\|TOP.X 4", "Z:\\|A.IMG 1474560", "Z:\\D|IN.D 4"}));
  EXPECT_EQ(Walked("Z", "IN.*"), (Lines{"Z:\\C|IN.C 4", "Z:\\D|IN.D 4"}));
  // Letters that name no drive are not searched.
  EXPECT_EQ(Walked("QC", "*.*"), (Lines{"C:\\|IN.C 4"}));
}

TEST_F(FinderWalkTest, UnreadableDirectoryIsPassedOverSilently) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  MakeDir("c/LOCKED");
  MakeFile("c/LOCKED/IN.TXT");
  MakeFile("c/OPEN.TXT");
  chmod(Host("c/LOCKED").c_str(), 0);
  EXPECT_EQ(Walked("C", "*.*"), (Lines{"C:\\|OPEN.TXT 4"}));
  chmod(Host("c/LOCKED").c_str(), 0755);
}

TEST_F(FinderWalkTest, ADirectoryMountedInsideItselfIsEnteredOnce) {
  MakeDir("c/SUB");
  MakeDir("c/SUB/LOOP");
  MakeFile("c/SUB/IN.TXT");
  if (mount(Host("c").c_str(), Host("c/SUB/LOOP").c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "bind mounts need privileges";
  const Lines seen = Walked("C", "*.TXT");
  umount(Host("c/SUB/LOOP").c_str());
  EXPECT_EQ(seen, (Lines{"C:\\SUB|IN.TXT 4"}));
}

TEST_F(FinderWalkTest, DriveListAndArgumentDrive) {
  setenv("FF", "cd", 1);
  EXPECT_EQ(dos::FinderDriveList(), "CD");
  unsetenv("FF");
  EXPECT_EQ(dos::FinderDriveList(), "C");  // the current drive
  std::string drives = "CD";
  EXPECT_EQ(dos::TakeArgumentDrive("*.BAK", drives), "*.BAK");
  EXPECT_EQ(drives, "CD");
  EXPECT_EQ(dos::TakeArgumentDrive("d:*.TXT", drives), "*.TXT");
  EXPECT_EQ(drives, "D");
  EXPECT_EQ(dos::TakeArgumentDrive("*.DOC", drives), "*.DOC");
  EXPECT_EQ(drives, "D");
}

}  // namespace
