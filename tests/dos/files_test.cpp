// File operations and directory searches on a real temporary tree.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "dos/attributes.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/mounts.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "dos/test_faults.h"
#include "bind_mount.h"
#include "dos_fixture.h"

namespace {

// Runs one search to its end and returns the attribute found under each name. A failed FindFirst
// gives an empty map just as a search without matches does, and the order of the hits is lost, so
// callers can compare contents but not sequence.
std::map<std::string, int> Listing(const std::string& spec, std::uint8_t attr) {
  std::map<std::string, int> found;
  dos::FindState state;
  dos::SearchRec rec;
  // FindFirst fills state and FindNext carries on from it. The same rec is used for each hit, so
  // its fields are copied into the map before the next step.
  for (int error = dos::FindFirst(spec, attr, state, rec); error == 0; error = dos::FindNext(state, rec))
    found[rec.Name] = rec.Attr;
  return found;
}

}  // namespace

TEST_F(DosDrivesTest, FindShowsAliasesAndAttributes) {
  MakeDir("c/TREE");
  MakeFile("c/TREE/Jahresbericht 2024.pdf", "12345");
  MakeFile("c/TREE/MixCase.Txt");
  MakeFile("c/TREE/Makefile");
  MakeFile("c/TREE/.profile");
  MakeFile("c/TREE/readonly.txt");
  MakeFile("c/TREE/sys.dat");
  MakeDir("c/TREE/SubDir");
  MakeDir("c/TREE/.git");
  // Without write permission a file gains the read-only bit, so 20h becomes 21h in the tables
  // below.
  ASSERT_EQ(chmod(Host("c/TREE/readonly.txt").c_str(), 0444), 0);
  // The attribute text is passed as four characters without a terminating NUL. 0x24 is archive
  // (20h) plus system (04h).
  ASSERT_EQ(setxattr(Host("c/TREE/sys.dat").c_str(), "user.DOSATTRIB", "0x24", 4, 0), 0);

  // Attribute 0 leaves out hidden and system files and directories. Read-only does not count as
  // special, so READONLY.TXT is still listed with 0x21.
  const std::map<std::string, int> plain = {
      {"JAHRES~1.PDF", 0x20}, {"MIXCASE.TXT", 0x20}, {"MAKEFILE", 0x20}, {"READONLY.TXT", 0x21}};
  EXPECT_EQ(Listing("C:\\TREE\\*.*", 0), plain);

  // With every kind admitted, a leading dot on the host shows as the hidden bit: .profile is 20h +
  // 02h = 0x22 and .git is 10h + 02h = 0x12. The dot itself is dropped from the alias.
  const std::map<std::string, int> all = {{".", 0x10},           {"..", 0x10},          {"JAHRES~1.PDF", 0x20},
                                          {"MIXCASE.TXT", 0x20}, {"MAKEFILE", 0x20},    {"PROFIL~1", 0x22},
                                          {"READONLY.TXT", 0x21}, {"SYS.DAT", 0x24},     {"SUBDIR", 0x10},
                                          {"GIT~1", 0x12}};
  EXPECT_EQ(Listing("C:\\TREE\\*.*", dos::AttrAny), all);

  const std::map<std::string, int> txt = {{"MIXCASE.TXT", 0x20}, {"READONLY.TXT", 0x21}};
  EXPECT_EQ(Listing("C:\\TREE\\*.txt", dos::AttrAny), txt);
  // A pattern without a dot matches names that have no extension, so MAKEFILE is found and
  // MIXCASE.TXT is not. Asking for directories adds them to the ordinary files instead of
  // replacing these.
  EXPECT_EQ(Listing("C:\\TREE\\*", dos::AttrDirectory).count("MAKEFILE"), 1u);
  EXPECT_EQ(Listing("C:\\TREE\\*", dos::AttrDirectory).count("MIXCASE.TXT"), 0u);
  // The root has no "." and "..".
  EXPECT_EQ(Listing("C:\\*.*", dos::AttrAny).count(".."), 0u);

  dos::FindState state;
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\TREE\\jahres~1.pdf", 0, state, rec), 0);
  EXPECT_EQ(rec.Size, 5);
  EXPECT_EQ(rec.HostPath, Host("c/TREE/Jahresbericht 2024.pdf"));
  // The top seven bits of a packed DOS time hold the year counted from 1980, so 40 stands for
  // 2020.
  EXPECT_GE(rec.Time >> 25, 40u);  // after 2020
  // The name matches one file, so the next step gives 18, no more files. The same code comes from
  // FindFirst when the directory exists but nothing matches, while a missing directory gives 3,
  // path not found.
  EXPECT_EQ(dos::FindNext(state, rec), 18);
  EXPECT_EQ(dos::FindFirst("C:\\TREE\\Jahresbericht 2024.pdf", 0, state, rec), 0);  // the long name finds it too
  EXPECT_EQ(dos::FindFirst("C:\\TREE\\*.ZIP", dos::AttrAny, state, rec), 18);
  EXPECT_EQ(dos::FindFirst("C:\\NOWHERE\\*.*", dos::AttrAny, state, rec), 3);
}

TEST_F(DosDrivesTest, AttributesReadAndWritten) {
  MakeFile("c/f.txt");
  MakeFile("c/.dotfile");
  MakeDir("c/dir");
  EXPECT_EQ(dos::GetAttr("F.TXT"), 0x20);
  EXPECT_EQ(dos::GetAttr("C:\\DOTFIL~1"), 0x22);
  EXPECT_EQ(dos::GetAttr("DIR"), 0x10);
  // A missing file gives 255 and not 0, because 0 is a valid attribute value, as the check after
  // SetAttr with 0 shows.
  EXPECT_EQ(dos::GetAttr("MISSING.TXT"), 255);
  // 0x23 is archive (20h), hidden (02h) and read-only (01h). SetAttr returns the attribute it has
  // set, and the read-only part also takes the owner's write permission away on the host.
  EXPECT_EQ(dos::SetAttr("F.TXT", 0x23), 0x23);
  EXPECT_EQ(dos::GetAttr("F.TXT"), 0x23);
  struct stat st{};
  ASSERT_EQ(stat(Host("c/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(dos::SetAttr("F.TXT", 0), 0);  // 0 is both the attribute and the error value
  EXPECT_EQ(dos::GetAttr("F.TXT"), 0x00);
  // An attribute set explicitly outranks the leading dot: the dot gives 0x22 until 0x20 is
  // written, and from then on the file is no longer hidden.
  EXPECT_EQ(dos::SetAttr("C:\\DOTFIL~1", 0x20), 0x20);
  EXPECT_EQ(dos::GetAttr("C:\\DOTFIL~1"), 0x20);  // shown again although its name starts with "."
  EXPECT_EQ(dos::SetAttr("DIR", 0x12), 0x12);
  EXPECT_EQ(dos::GetAttr("DIR"), 0x12);
  EXPECT_EQ(dos::SetAttr("MISSING.TXT", 0x20), 0);
}

// The same loss of write permission is given to a directory and to a file. The file gains the
// read-only bit, the directory keeps plain 10h, which matters wherever code compares a directory's
// attribute with exactly 10h.
TEST_F(DosDrivesTest, DirectoriesNeverTakeReadOnlyFromPermissions) {
  MakeDir("c/locked");
  MakeFile("c/locked/inside.txt");
  MakeFile("c/ro.txt");
  ASSERT_EQ(chmod(Host("c/locked").c_str(), 0555), 0);
  ASSERT_EQ(chmod(Host("c/ro.txt").c_str(), 0444), 0);
  EXPECT_EQ(dos::GetAttr("LOCKED"), 0x10);
  EXPECT_EQ(dos::GetAttr("RO.TXT"), 0x21);
  // The directory pass keeps exactly 10h: the directory is still listed.
  EXPECT_EQ(Listing("C:\\*.*", dos::AttrDirectory).at("LOCKED"), 0x10);
  // Setting a directory's attributes leaves its permissions alone.
  dos::SetAttr("LOCKED", 0x11);
  // 11h was asked for, yet 10h is read back: the read-only bit is not kept for a directory.
  EXPECT_EQ(dos::GetAttr("LOCKED"), 0x10);
  struct stat st{};
  ASSERT_EQ(stat(Host("c/locked").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0555u);
  // Write permission is given back because an ordinary user could not remove inside.txt from a
  // directory with mode 0555.
  ASSERT_EQ(chmod(Host("c/locked").c_str(), 0755), 0);
}

TEST_F(DosDrivesTest, ADirectoryThatCannotBeReadIsNoEmptyDirectory) {
  MakeDir("c/secret");
  MakeFile("c/secret/inside.txt");
  // The unprivileged user needs search permission on the way down to c/secret. Otherwise the
  // search could fail at base_ and prove nothing about the directory itself.
  ASSERT_EQ(chmod(base_.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Host("c/secret").c_str(), 0311), 0);  // may be entered, not read
  // root reads every directory: the search runs as an ordinary user.
  const bool dropped = geteuid() == 0;
  if (dropped) {
    // Just the effective user changes, so root can be taken back below. Permission checks for
    // files follow the effective user.
    ASSERT_EQ(seteuid(65534), 0);
  }
  dos::FindState state;
  dos::SearchRec rec;
  // Both results are stored and checked after the user and the mode are restored, so that a
  // failing check cannot leave later tests running as the wrong user.
  const int error = dos::FindFirst("C:\\SECRET\\*.*", dos::AttrAny, state, rec);
  const int named = dos::FindFirst("C:\\SECRET\\INSIDE.TXT", 0, state, rec);
  if (dropped) {
    ASSERT_EQ(seteuid(0), 0);
  }
  chmod(Host("c/secret").c_str(), 0755);
  // 5 is access denied. An answer of 18 would make the directory look empty to the caller.
  EXPECT_EQ(error, 5);
  // Even an exact name gives 5, although execute permission on a directory lets the host look up a
  // known name without reading the directory.
  EXPECT_EQ(named, 5);
}

TEST_F(DosDrivesTest, ExistenceAndSize) {
  MakeDir("c/WORK");
  MakeFile("c/WORK/a.txt", "hello");
  MakeFile("c/WORK/.hidden");
  EXPECT_TRUE(dos::FileExists("C:\\WORK\\A.TXT"));
  EXPECT_FALSE(dos::FileExists("C:\\WORK"));
  // The empty name is neither a file nor an entry, but DirExists accepts it, as the check further
  // down shows. Callers cannot swap these functions for one another.
  EXPECT_FALSE(dos::FileExists(""));
  // FileExists takes no wildcards: the answer is false although A.TXT would match the pattern.
  EXPECT_FALSE(dos::FileExists("C:\\WORK\\*.TXT"));
  EXPECT_TRUE(dos::EntryExists("C:\\WORK\\HIDDEN~1"));
  EXPECT_TRUE(dos::EntryExists("C:\\WORK"));
  EXPECT_FALSE(dos::EntryExists(""));
  EXPECT_FALSE(dos::EntryExists("C:\\WORK\\*.DOC"));
  EXPECT_TRUE(dos::DirExists(""));
  EXPECT_TRUE(dos::DirExists("C:\\WORK\\"));
  EXPECT_TRUE(dos::DirExists("C:\\"));
  EXPECT_FALSE(dos::DirExists("C:\\WORK\\A.TXT"));
  EXPECT_FALSE(dos::DirExists("Q:\\"));
  EXPECT_EQ(dos::FileSizeOf("C:\\WORK\\A.TXT"), 5);
  // -1 marks a failure and keeps it apart from the size 0 of an empty file. A directory gives the
  // same value as a missing file.
  EXPECT_EQ(dos::FileSizeOf("C:\\WORK\\B.TXT"), -1);
  EXPECT_EQ(dos::FileSizeOf("C:\\WORK"), -1);
}

TEST_F(DosDrivesTest, ExpandSpecAddsTheWildcard) {
  MakeDir("c/WORK");
  MakeDir("c/RO");
  MakeFile("c/WORK/x.txt");
  ASSERT_EQ(dos::ChangeDir("C:\\WORK"), 0);
  // A bare drive letter stands for that drive's current directory, here C:\WORK. For D: this is
  // the root, where no second backslash may be added before the wildcard.
  EXPECT_EQ(dos::ExpandSpec("C:"), "C:\\WORK\\*.*");
  EXPECT_EQ(dos::ExpandSpec("c:"), "C:\\WORK\\*.*");
  EXPECT_EQ(dos::ExpandSpec("D:"), "D:\\*.*");
  EXPECT_EQ(dos::ExpandSpec("C:\\"), "C:\\*.*");
  EXPECT_EQ(dos::ExpandSpec("C:\\WORK"), "C:\\WORK\\*.*");
  // C:\NEW does not exist. The trailing backslash alone is enough to get the wildcard, whereas
  // C:\WORK gets it because it is a directory on the disk.
  EXPECT_EQ(dos::ExpandSpec("C:\\NEW\\"), "C:\\NEW\\*.*");
  EXPECT_EQ(dos::ExpandSpec("C:\\WORK\\X.TXT"), "C:\\WORK\\X.TXT");
  EXPECT_EQ(dos::ExpandSpec("C:\\WORK\\*.TXT"), "C:\\WORK\\*.TXT");
  // Hiding the directory turns its attribute into 10h + 02h = 0x12, which is no longer exactly
  // 10h, so the spec comes back unchanged.
  ASSERT_EQ(dos::SetAttr("C:\\RO", 0x12), 0x12);
  EXPECT_EQ(dos::ExpandSpec("C:\\RO"), "C:\\RO");  // only attribute exactly 10h counts
}

TEST_F(DosDrivesTest, MakePathCreatesEveryLevel) {
  MakeDir("c/A");
  MakeFile("c/FILE");
  ASSERT_EQ(dos::ChangeDir("C:\\A"), 0);
  EXPECT_EQ(dos::MakePath("C:\\A\\B\\C"), 0);
  EXPECT_TRUE(Exists(Host("c/A/B/C")));
  // Creating the levels must not move the current directory, since the relative path in the next
  // call starts from C:\A.
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\A");
  // A relative path is created below the current directory, keeps its lower case on the host and
  // may end in a backslash.
  EXPECT_EQ(dos::MakePath("rel\\deeper\\"), 0);
  EXPECT_TRUE(Exists(Host("c/A/rel/deeper")));
  // The path is 130 characters long: 30 up to and including the backslash after L9, then a last
  // name of 100. Neither the path nor the name would fit into DOS-sized buffers.
  const std::string deep = "D:\\L1\\L2\\L3\\L4\\L5\\L6\\L7\\L8\\L9\\" + std::string(100, 'X');
  EXPECT_EQ(dos::MakePath(deep), 0);  // deeper than the DOS widths, and not cut
  EXPECT_TRUE(Exists(Host("d/L1/L2/L3/L4/L5/L6/L7/L8/L9/" + std::string(100, 'X'))));
  // Levels that already exist are no error, so a call may be repeated.
  EXPECT_EQ(dos::MakePath("C:\\A\\B\\C"), 0);
  EXPECT_EQ(dos::MakePath(""), 3);
  // FILE is a file and cannot hold a directory, which gives 5, access denied. An unmapped drive
  // gives 15, invalid drive, and an empty or wildcard path gives 3, path not found.
  EXPECT_EQ(dos::MakePath("C:\\FILE\\SUB"), 5);
  EXPECT_EQ(dos::MakePath("Q:\\X"), 15);
  EXPECT_EQ(dos::MakePath("C:\\*"), 3);
}

// Hidden and read-only files are deleted along with the rest, but a hidden directory met on the
// way down is kept with its contents. Its parents then cannot be removed either: .keep holds sub,
// and sub holds B.
TEST_F(DosDrivesTest, DeleteTreeLeavesHiddenDirectories) {
  MakeDir("c/B");
  MakeFile("c/B/x.txt");
  MakeFile("c/B/.hidden-file");
  MakeFile("c/B/ro.txt");
  ASSERT_EQ(chmod(Host("c/B/ro.txt").c_str(), 0444), 0);
  MakeDir("c/B/sub");
  MakeFile("c/B/sub/y.txt");
  MakeDir("c/B/sub/.keep");
  MakeFile("c/B/sub/.keep/z.txt");
  MakeDir("c/B/plain");
  MakeFile("c/B/plain/w.txt");
  dos::DeleteTree("C:\\B");
  EXPECT_FALSE(Exists(Host("c/B/x.txt")));
  EXPECT_FALSE(Exists(Host("c/B/.hidden-file")));
  EXPECT_FALSE(Exists(Host("c/B/ro.txt")));
  EXPECT_FALSE(Exists(Host("c/B/plain")));
  EXPECT_FALSE(Exists(Host("c/B/sub/y.txt")));
  EXPECT_TRUE(Exists(Host("c/B/sub/.keep/z.txt")));
  EXPECT_TRUE(Exists(Host("c/B")));

  dos::DeleteTree("C:\\B\\SUB\\KEEP~1");  // named itself, a hidden directory goes
  // With the hidden directory gone, nothing holds sub or B any more, so the same call as before
  // now removes the whole branch.
  dos::DeleteTree("C:\\B");
  EXPECT_FALSE(Exists(Host("c/B")));
}

TEST_F(DosDrivesTest, DeleteTreeNeverFollowsLinks) {
  MakeDir("d/outside");
  MakeFile("d/outside/precious.txt", "keep");
  MakeFile("d/single.txt", "keep too");
  MakeDir("c/branch");
  MakeDir("c/branch/inner");
  ASSERT_EQ(symlink(Host("d/outside").c_str(), Host("c/branch/inner/link-to-dir").c_str()), 0);
  ASSERT_EQ(symlink(Host("d/single.txt").c_str(), Host("c/branch/link-to-file").c_str()), 0);
  // Nothing is created at d/nothing, so this link has no target. It must still be removed, or the
  // branch would not become empty.
  ASSERT_EQ(symlink(Host("d/nothing").c_str(), Host("c/branch/dangling").c_str()), 0);
  // The link looks like a plain directory in the DOS view.
  EXPECT_EQ(dos::GetAttr("C:\\BRANCH\\INNER\\LINK-T~1"), 0x10);
  dos::FindState state;
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\BRANCH\\INNER\\LINK-T~1", dos::AttrDirectory, state, rec), 0);
  // The attribute 10h is the same as for a real directory, so IsLink is what tells a link apart
  // before anything descends into it.
  EXPECT_TRUE(rec.IsLink);
  dos::DeleteTree("C:\\BRANCH");
  // The branch can disappear only if all three links were removed themselves, while both files
  // they lead to keep their contents.
  EXPECT_FALSE(Exists(Host("c/branch")));
  EXPECT_EQ(ReadFile(Host("d/outside/precious.txt")), "keep");
  EXPECT_EQ(ReadFile(Host("d/single.txt")), "keep too");

  // A drive root is emptied but stays.
  dos::DeleteTree("D:\\");
  EXPECT_TRUE(Exists(Host("d")));
  EXPECT_FALSE(Exists(Host("d/single.txt")));
}

TEST_F(DosDrivesTest, DeleteTreeStaysInsideItsDrive) {
  MakeDir("d/outside");
  MakeDir("d/outside/sub");
  MakeFile("d/outside/sub/precious.txt", "keep");
  MakeDir("c/inner");
  MakeDir("c/inner/sub");
  MakeFile("c/inner/sub/gone.txt");
  // A directory link on C: that leads to D:, and one that stays on C:.
  ASSERT_EQ(symlink(Host("d/outside").c_str(), Host("c/outlnk").c_str()), 0);
  ASSERT_EQ(symlink(Host("c/inner").c_str(), Host("c/inlnk").c_str()), 0);
  // The named path itself passes through a link to another drive, so SUB really lies on D: and
  // nothing is deleted. The link that stays on C: is followed, and c/inner/sub goes.
  dos::DeleteTree("C:\\OUTLNK\\SUB");
  EXPECT_EQ(ReadFile(Host("d/outside/sub/precious.txt")), "keep");
  dos::DeleteTree("C:\\INLNK\\SUB");
  EXPECT_FALSE(Exists(Host("c/inner/sub")));

  // The host would cut a name at a NUL and remove the parent instead.
  MakeDir("c/B");
  MakeFile("c/B/x.txt");
  // The length is given because a plain C string would end at the NUL: C, colon, backslash, B,
  // backslash, NUL and X make seven characters.
  const std::string withNul("C:\\B\\\0X", 7);
  // An empty host path marks a name that cannot be translated, and DeleteTree then leaves the disk
  // alone.
  EXPECT_EQ(dos::HostPathOf(withNul), "");
  dos::DeleteTree(withNul);
  EXPECT_TRUE(Exists(Host("c/B/x.txt")));
}

// A mount point is met in two ways, inside a branch and as the branch named in the call. The inner
// block ends both BindMount objects before the original file is checked.
TEST_F(DosDrivesTest, DeleteTreeNeverEntersAMountPoint) {
  MakeDir("d/outside");
  MakeFile("d/outside/precious.txt", "keep");
  MakeDir("c/branch");
  MakeDir("c/branch/bound");
  MakeFile("c/branch/gone.txt");
  MakeDir("c/alone");
  {
    // Bind mounts of D:'s directory inside the branch and as a branch of its own.
    BindMount inside(Host("d/outside"), Host("c/branch/bound"));
    BindMount alone(Host("d/outside"), Host("c/alone"));
    if (!inside.Mounted() || !alone.Mounted()) GTEST_SKIP() << "no bind mounts here";
    dos::DeleteTree("C:\\BRANCH");
    dos::DeleteTree("C:\\ALONE");
    // The mount point does not stop the deletion of what lies beside it in the branch.
    EXPECT_FALSE(Exists(Host("c/branch/gone.txt")));
  }
  EXPECT_EQ(ReadFile(Host("d/outside/precious.txt")), "keep");
}

// The lines have the form of Linux mountinfo, where the fourth field is the root within the file
// system and the fifth the mount point. Octal escapes are decoded: \040 is 32, a space, and \134
// is 92, a backslash. The last line counts even without a newline.
TEST(DosMountTable, PointsAreTheFifthFieldWithEscapesDecoded) {
  const std::string table =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "46 22 8:1 /srv/data /home/anna/my\\040data rw - ext4 /dev/sda1 rw\n"
      "47 22 0:5 / /media/back\\134slash rw - vfat /dev/sdb1 rw";
  EXPECT_EQ(dos::ParseMountPoints(table),
            (std::set<std::string>{"/", "/home/anna/my data", "/media/back\\slash"}));
  EXPECT_TRUE(dos::ParseMountPoints("").empty());
  // This reads the running system's own table, in which the root is expected on any Linux host.
  EXPECT_TRUE(dos::MountPoints().Contains("/"));
}

TEST_F(DosDrivesTest, CopyNeverWritesThroughALinkAtTheTarget) {
  MakeFile("c/src.txt", "new");
  MakeFile("d/victim.txt", "keep");
  ASSERT_EQ(symlink(Host("d/victim.txt").c_str(), Host("c/planted.txt").c_str()), 0);
  // Opening the target for writing would follow the link and overwrite the file on D:, so the copy
  // has to fail instead.
  EXPECT_FALSE(dos::CopyFile("SRC.TXT", "PLANTED.TXT"));
  EXPECT_EQ(ReadFile(Host("d/victim.txt")), "keep");
}

TEST_F(DosDrivesTest, DeleteFileRemovesLinksAndRefusesReadOnly) {
  MakeFile("d/target.txt", "target");
  ASSERT_EQ(symlink(Host("d/target.txt").c_str(), Host("c/link.txt").c_str()), 0);
  MakeFile("c/ro.txt");
  ASSERT_EQ(chmod(Host("c/ro.txt").c_str(), 0444), 0);
  MakeDir("c/dir");
  EXPECT_TRUE(dos::DeleteFile("LINK.TXT"));
  // Success leaves 0 in LastDosError. The failures below tell a missing file (2) from a missing
  // directory (3), and both from a refusal (5).
  EXPECT_EQ(dos::LastDosError, 0);
  EXPECT_FALSE(Exists(Host("c/link.txt")));
  EXPECT_EQ(ReadFile(Host("d/target.txt")), "target");
  EXPECT_FALSE(dos::DeleteFile("RO.TXT"));
  EXPECT_EQ(dos::LastDosError, 5);
  EXPECT_FALSE(dos::DeleteFile("DIR"));
  EXPECT_EQ(dos::LastDosError, 5);
  EXPECT_FALSE(dos::DeleteFile("GONE.TXT"));
  EXPECT_EQ(dos::LastDosError, 2);
  EXPECT_FALSE(dos::DeleteFile("NODIR\\GONE.TXT"));
  EXPECT_EQ(dos::LastDosError, 3);
  EXPECT_FALSE(dos::DeleteFile("*.TXT"));
  EXPECT_TRUE(Exists(Host("c/ro.txt")));
}

TEST_F(DosDrivesTest, DeleteMatchingTakesEveryEntryOfTheSpec) {
  MakeDir("c/DM");
  MakeFile("c/DM/a.bak");
  MakeFile("c/DM/Long Name.bak");
  MakeFile("c/DM/keep.txt");
  MakeFile("c/DM/h.bak");
  // Hidden files belong to the match as well: 0x22 is archive plus hidden, and H.BAK goes with the
  // others.
  ASSERT_EQ(dos::SetAttr("C:\\DM\\H.BAK", 0x22), 0x22);
  dos::DeleteMatching("C:\\DM\\*.BAK");
  // Running out of matches is the normal end here and is not reported as an error.
  EXPECT_EQ(dos::LastDosError, 0);
  EXPECT_FALSE(Exists(Host("c/DM/a.bak")));
  EXPECT_FALSE(Exists(Host("c/DM/Long Name.bak")));
  EXPECT_FALSE(Exists(Host("c/DM/h.bak")));
  EXPECT_TRUE(Exists(Host("c/DM/keep.txt")));
}

TEST_F(DosDrivesTest, RenameNeverReplaces) {
  MakeFile("c/old.txt", "old");
  MakeFile("c/other.txt", "other");
  MakeDir("c/SUB");
  EXPECT_FALSE(dos::RenameFile("OLD.TXT", "OTHER.TXT"));
  // An existing target gives 5 and stays untouched. A target on another drive gives 17, not the
  // same device, since a rename does not copy.
  EXPECT_EQ(dos::LastDosError, 5);
  EXPECT_EQ(ReadFile(Host("c/other.txt")), "other");
  EXPECT_FALSE(dos::RenameFile("OLD.TXT", "D:\\OLD.TXT"));
  EXPECT_EQ(dos::LastDosError, 17);
  EXPECT_FALSE(dos::RenameFile("MISSING.TXT", "NEW.TXT"));
  EXPECT_EQ(dos::LastDosError, 2);
  EXPECT_TRUE(dos::RenameFile("OLD.TXT", "SUB\\Renamed.txt"));
  EXPECT_EQ(ReadFile(Host("c/SUB/Renamed.txt")), "old");
  EXPECT_TRUE(dos::RenameFile("SUB\\RENAMED.TXT", "SUB\\RENAMED.TXT"));
  // The target name already finds a file, but it is the source itself, so the rule against
  // replacing must not apply. The host name takes the new spelling.
  EXPECT_TRUE(dos::RenameFile("SUB\\RENAMED.TXT", "SUB\\renamed.TXT"));  // letter case only
  EXPECT_EQ(ReadFile(Host("c/SUB/renamed.TXT")), "old");
}

TEST_F(DosDrivesTest, CopyKeepsTimeAndAttributesAndNeverEmptiesTheSource) {
  MakeFile("c/src.txt", std::string(200000, 'x'));
  ASSERT_EQ(dos::SetAttr("SRC.TXT", 0x21), 0x21);
  // Access and modification time are both set to a fixed moment long past, so a copy that merely
  // carries the time of writing cannot pass.
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, Host("c/src.txt").c_str(), times, 0), 0);
  EXPECT_TRUE(dos::CopyFile("SRC.TXT", "D:\\COPY.TXT"));
  EXPECT_EQ(ReadFile(Host("d/COPY.TXT")), std::string(200000, 'x'));
  EXPECT_EQ(dos::GetAttr("D:\\COPY.TXT"), 0x21);
  struct stat st{};
  ASSERT_EQ(stat(Host("d/COPY.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1000000000);
  // Both names mean the same file. Emptying the target before reading would destroy the source,
  // hence the size check that follows.
  EXPECT_FALSE(dos::CopyFile("SRC.TXT", "src.txt"));
  EXPECT_EQ(dos::FileSizeOf("SRC.TXT"), 200000);
  EXPECT_FALSE(dos::CopyFile("NONE.TXT", "D:\\NONE.TXT"));
  EXPECT_FALSE(Exists(Host("d/NONE.TXT")));
}

TEST_F(DosDrivesTest, MoveWithinADriveReplacesTheTarget) {
  MakeDir("c/SUB");
  MakeFile("c/a.txt", "new");
  MakeFile("c/SUB/a.txt", "old");
  // Unlike RenameFile, a move replaces an existing ordinary file.
  EXPECT_TRUE(dos::MoveFile("C:\\A.TXT", "SUB\\A.TXT"));
  EXPECT_FALSE(Exists(Host("c/a.txt")));
  EXPECT_EQ(ReadFile(Host("c/SUB/a.txt")), "new");
  // Onto itself: nothing is deleted.
  EXPECT_TRUE(dos::MoveFile("C:\\SUB\\A.TXT", "C:\\SUB\\a.txt"));
  EXPECT_EQ(ReadFile(Host("c/SUB/a.txt")), "new");
  EXPECT_FALSE(dos::MoveFile("C:\\NODIR\\A.TXT", "C:\\A.TXT"));
  EXPECT_EQ(dos::LastDosError, 3);
}

// Holds the check shared by the tests in which a move has to copy: first the copy is made to fail
// midway, then the same move is repeated and must succeed.
class DosMoveTest : public DosDrivesTest {
 protected:
  // Moves BIG.DAT to `target` (host directory `targetDir`, which holds an older BIG.DAT) while
  // writes stop short at 20,000 bytes, then without the limit.
  void MoveCutShortThenWhole(const std::string& target, const std::string& targetDir) {
    MakeFile("c/big.dat", std::string(50000, 'b'));
    // The temporary stream closes at the end of the statement, so the old target is complete
    // before the limit is set.
    std::ofstream(targetDir + "/BIG.DAT") << "the old target";
    struct rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that MoveFile can handle.
    auto* previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. At 20,000 of 50,000 bytes the copy breaks off partway.
    small.rlim_cur = 20000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and the limit lifted before any check, since the limit applies to every
    // file the process writes, including redirected test output.
    const bool moved = dos::MoveFile("BIG.DAT", target);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(moved);
    EXPECT_NE(dos::LastDosError, 0);
    // The source stays, the target's name never holds a part of it, and nothing else is left.
    EXPECT_EQ(ReadFile(Host("c/big.dat")), std::string(50000, 'b'));
    EXPECT_EQ(ReadFile(targetDir + "/BIG.DAT"), "the old target");
    // One entry means that BIG.DAT is alone: no partly written helper file remains beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(targetDir), {}), 1);

    EXPECT_TRUE(dos::MoveFile("BIG.DAT", target));
    EXPECT_FALSE(Exists(Host("c/big.dat")));
    EXPECT_EQ(ReadFile(targetDir + "/BIG.DAT"), std::string(50000, 'b'));
  }
};

TEST_F(DosMoveTest, MoveToAnotherDriveDeletesOnlyAfterACompleteCopy) {
  MakeFile("c/big.dat", std::string(50000, 'b'));
  EXPECT_FALSE(dos::MoveFile("BIG.DAT", "D:\\NODIR\\BIG.DAT"));
  EXPECT_TRUE(Exists(Host("c/big.dat")));
  MakeDir("d/TO");
  MoveCutShortThenWhole("D:\\TO\\BIG.DAT", Host("d/TO"));
}

TEST_F(DosMoveTest, MoveAcrossHostFileSystemsOfOneDriveIsACopyToo) {
  struct stat here{}, shm{};
  if (stat(Host("c").c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  char pattern[] = "/dev/shm/trovam_move_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string other = pattern;
  // The link is a directory on the way to the target and not the target itself, so the move is
  // allowed. Both paths start with C:, yet a host rename cannot cross file systems.
  ASSERT_EQ(symlink(other.c_str(), Host("c/SHM").c_str()), 0);  // C:\SHM lies on another file system
  MoveCutShortThenWhole("C:\\SHM\\BIG.DAT", other);
  // This directory lies outside the temporary tree and has to be removed here.
  std::filesystem::remove_all(other);
}

TEST_F(DosDrivesTest, MoveAndCopyRefuseALinkOrAReadOnlyFileAtTheTarget) {
  MakeFile("c/src.txt", "new");
  MakeFile("d/victim.txt", "keep");
  MakeFile("d/ro.txt", "read-only");
  ASSERT_EQ(dos::SetAttr("D:\\RO.TXT", 0x21), 0x21);
  ASSERT_EQ(symlink(Host("d/victim.txt").c_str(), Host("d/link.txt").c_str()), 0);
  ASSERT_EQ(symlink(Host("d/victim.txt").c_str(), Host("c/link.txt").c_str()), 0);
  // The targets cover a link and a read-only file on another drive, where a move must copy, and a
  // link on the source's own drive, where a plain rename would be possible.
  for (const char* target : {"D:\\LINK.TXT", "D:\\RO.TXT", "C:\\LINK.TXT"}) {
    EXPECT_FALSE(dos::MoveFile("SRC.TXT", target)) << target;
    EXPECT_EQ(dos::LastDosError, 5) << target;
    EXPECT_FALSE(dos::CopyFile("SRC.TXT", target)) << target;
    EXPECT_EQ(dos::LastDosError, 5) << target;
  }
  EXPECT_EQ(ReadFile(Host("c/src.txt")), "new");
  EXPECT_EQ(ReadFile(Host("d/victim.txt")), "keep");
  EXPECT_EQ(ReadFile(Host("d/ro.txt")), "read-only");
  // A rename would replace the link without touching the file behind it, so checking the contents
  // of victim.txt alone would not notice.
  EXPECT_TRUE(std::filesystem::is_symlink(Host("c/link.txt")));
}

// A file system mounted below a drive's root has its own free space: a small one there is not
// the drive's (the installer checks the target directory's room before it moves anything).
TEST_F(DosDrivesTest, DirectoryFreeIsThatOfTheFileSystemTheDirectoryLiesOn) {
  MakeDir("c/SMALL");
  if (mount("tmpfs", Host("c/SMALL").c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::int64_t small = dos::DirectoryFree("C:\\SMALL");
  const std::int64_t root = dos::DirectoryFree("C:\\");
  // Both values are taken first and the mount is removed before the checks.
  umount(Host("c/SMALL").c_str());
  EXPECT_GE(small, 0);
  EXPECT_LE(small, 64 * 1024);
  EXPECT_GT(root, 64 * 1024);  // the drive's own file system (its free space moves with other writers)
  // A missing directory gives -1; the free space of an existing parent is not used in its place.
  EXPECT_EQ(dos::DirectoryFree("C:\\NOWHERE\\DEEP"), -1);
  setenv("TROVAM_TEST_FAULTS", "free.C=7", 1);
  EXPECT_EQ(dos::DirectoryFree("C:\\SMALL"), 7);  // faked space counts for the whole drive
  unsetenv("TROVAM_TEST_FAULTS");
}

TEST_F(DosDrivesTest, TestFaultsFailTheNthFileOperationAndSetFreeSpacePerDrive) {
  MakeFile("c/a.txt", "alpha");
  // The second file operation is to fail, drive D has 7 bytes free, and the entry without a letter
  // serves the other drives.
  setenv("TROVAM_TEST_FAULTS", "failop=2;free.D=7;free=1000", 1);
  // Counting starts afresh here, so the copy below is operation one and the rename operation two.
  dos::faults::RestartCounting();
  EXPECT_TRUE(dos::CopyFile("A.TXT", "B.TXT"));
  EXPECT_FALSE(dos::RenameFile("B.TXT", "C.TXT"));  // the second operation
  EXPECT_EQ(dos::LastDosError, 29);
  EXPECT_TRUE(Exists(Host("c/B.TXT")));
  // This third operation succeeds, so failop hits one operation and not all that follow.
  EXPECT_TRUE(dos::MoveFile("B.TXT", "D:\\B.TXT"));
  EXPECT_EQ(dos::DiskFree('D'), 7);
  EXPECT_EQ(dos::DiskFree('C'), 1000);
  unsetenv("TROVAM_TEST_FAULTS");
  EXPECT_TRUE(dos::RenameFile("A.TXT", "C.TXT"));
  EXPECT_NE(dos::DiskFree('C'), 1000);
}
