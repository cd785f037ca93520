// How much of the file system the directory searches and name lookups ask for: the calls are
// counted where this program makes them (the definitions below stand in for the C library's).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "dos/attributes.h"
#include "dos/directory.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos_fixture.h"

namespace {

// The counters rise before the system call, so failing calls count too. Tests reset them with
// counted = {} just before the part they measure, which keeps their preparations out of the
// figures.
struct Counts {
  int Status = 0;      // stat, lstat, fstatat
  int Attributes = 0;  // getxattr
  int Listings = 0;    // opendir
};
Counts counted;

}  // namespace

extern "C" {

// Goes to the kernel directly, since calling stat by name would end up here again. Flags of 0
// follow symbolic links, and syscall gives -1 with errno set on failure, which is what callers of
// stat expect.
int stat(const char* path, struct stat* st) noexcept {
  ++counted.Status;
  return static_cast<int>(syscall(SYS_newfstatat, AT_FDCWD, path, st, 0));
}
// AT_SYMLINK_NOFOLLOW makes the difference from stat: a link is described itself, not its target.
int lstat(const char* path, struct stat* st) noexcept {
  ++counted.Status;
  return static_cast<int>(syscall(SYS_newfstatat, AT_FDCWD, path, st, AT_SYMLINK_NOFOLLOW));
}
int fstatat(int dirFd, const char* path, struct stat* st, int flags) noexcept {
  ++counted.Status;
  return static_cast<int>(syscall(SYS_newfstatat, dirFd, path, st, flags));
}
ssize_t getxattr(const char* path, const char* name, void* value, size_t size) noexcept {
  ++counted.Attributes;
  return syscall(SYS_getxattr, path, name, value, size);
}
// Built from open and fdopendir, so that the result works with the library's readdir and closedir;
// closedir also closes the descriptor. O_DIRECTORY makes a path that is no directory fail with a
// null result.
DIR* opendir(const char* path) {
  ++counted.Listings;
  const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? nullptr : fdopendir(fd);
}

}  // extern "C"

namespace {

using Found = std::map<std::string, int>;

// Runs a search to its end and gives names with their attributes. Any nonzero result ends the
// loop, so a failed search looks like an empty one. The map sorts the names, so two searches
// compare equal whatever order the entries came in.
Found Search(const std::string& spec, std::uint8_t attr, dos::FindOnly only = dos::FindOnly::DosRules) {
  Found found;
  dos::FindState state;
  dos::SearchRec rec;
  for (int rc = dos::FindFirst(spec, attr, state, rec, only); rc == 0; rc = dos::FindNext(state, rec))
    found[rec.Name] = rec.Attr;
  return found;
}

class DirectoryTest : public DosDrivesTest {
 protected:
  // A directory big enough that looking a name up should not read it.
  void MakeBigDirectory(const std::string& dir) {
    MakeDir(dir);
    struct stat st{};
    // Grows the directory until its own st_size reaches 64 KiB, with two files per pass and at
    // most 10000 passes. The size is measured in passes 0, 64, 128 and so on; a directory still
    // too small after pass 0 therefore gets at least the files up to F00064.DAT, among them the
    // F00017.DAT looked up later.
    for (int i = 0; i < 10000 && st.st_size < 64 * 1024; ++i) {
      // Long names fill the directory sooner where its size counts bytes.
      for (const char* form : {"/F%05d.DAT", "/filler name that takes room in the directory %05d"}) {
        char name[80];
        std::snprintf(name, sizeof name, form, i);
        const int fd = open(Host(dir + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_GE(fd, 0);
        close(fd);
      }
      if (i % 64 == 0) {
        ASSERT_EQ(::stat(Host(dir).c_str(), &st), 0);
      }
    }
    // On a file system whose directories stay small the test fails here, instead of measuring
    // lookups in a directory that is not big.
    ASSERT_GE(st.st_size, 64 * 1024);
  }

  // The same awkward names in a small and in a big directory.
  void MakeAwkwardNames(const std::string& dir) {
    // Names that collide once case is ignored, a long name in two spellings, a host name that
    // already looks like a short alias, and umlauts in UTF-8 whose two cases differ in the second
    // byte.
    for (const char* name : {"README.TXT", "Readme.txt", "readme.txt", "Makefile", "MAKEFILE.bak", "arj", "Arj.exe",
                             "Jahresbericht 2024.pdf", "jahresbericht 2024.PDF", "report~1.pdf", "Report.pdf",
                             "\xc3\xa4pfel.txt", "\xc3\x84PFEL.TXT"})
      MakeFile(dir + "/" + name);
    // MakeFile gives no execute permission. This extensionless program is what the lookup of
    // arj.com is expected to find.
    ASSERT_EQ(chmod(Host(dir + "/arj").c_str(), 0755), 0);
  }
};

// One listing serves both passes: FindFirst reads the directory for the subdirectories, and
// FindAgain searches the same state with another pattern and attribute. The state must therefore
// be kept between the two loops.
TEST_F(DirectoryTest, AWindowsTwoPassesAskEveryEntryOnce) {
  MakeDir("c/MANY");
  for (int i = 0; i < 300; ++i) MakeFile("c/MANY/FILE" + std::to_string(i) + ".ARJ");
  for (int i = 0; i < 20; ++i) MakeDir("c/MANY/SUB" + std::to_string(i));
  ASSERT_EQ(symlink(Host("c/MANY/SUB1").c_str(), Host("c/MANY/LINKDIR").c_str()), 0);

  counted = {};
  dos::FindState state;
  dos::SearchRec rec;
  Found dirs, files;
  for (int rc = dos::FindFirst("C:\\MANY\\*.*", 0x10, state, rec, dos::FindOnly::PlainDirectories); rc == 0;
       rc = dos::FindNext(state, rec))
    dirs[rec.Name] = rec.Attr;
  for (int rc = dos::FindAgain("*.ARJ", 0x21, state, rec); rc == 0; rc = dos::FindNext(state, rec))
    files[rec.Name] = rec.Attr;

  EXPECT_EQ(dirs.size(), 2u + 20u + 1u);  // ".", "..", the directories and the linked one
  EXPECT_EQ(dirs.at("LINKDIR"), 0x10);
  EXPECT_EQ(files.size(), 300u);
  EXPECT_EQ(files.at("FILE7.ARJ"), 0x20);
  const int entries = 300 + 20 + 1;
  // The limit is 321 + 1 + 12 = 334. Asking about the 300 files again in the second pass would
  // already exceed it.
  EXPECT_LE(counted.Status, entries + 1 + 12);  // one per entry, the link's target, a few for the path
  EXPECT_LE(counted.Attributes, entries + 1 + 2);
  EXPECT_EQ(counted.Listings, 1);
  // The directory pass asks nothing about the files.
  counted = {};
  Search("C:\\MANY\\*.*", 0x10, dos::FindOnly::PlainDirectories);
  // At most 34 calls, far below the 300 files, so a status call for each file would show.
  EXPECT_LE(counted.Status, 20 + 1 + 1 + 12);
}

TEST_F(DirectoryTest, FindStopsAskingWhereTheCallerStops) {
  MakeDir("c/MANY");
  for (int i = 0; i < 200; ++i) MakeFile("c/MANY/FILE" + std::to_string(i) + ".TXT");
  counted = {};
  dos::FindState state;
  dos::SearchRec rec;
  ASSERT_EQ(dos::FindFirst("C:\\MANY\\*.TXT", 0, state, rec), 0);
  for (int i = 0; i < 9; ++i) ASSERT_EQ(dos::FindNext(state, rec), 0);
  // FindFirst and nine FindNext calls deliver ten records. Asking about all 200 files in advance
  // would break the limit of 22.
  EXPECT_LE(counted.Status, 10 + 12);
}

TEST_F(DirectoryTest, AttributesAreAskedOncePerFileSystemThatKeepsNone) {
  struct stat st{};
  if (::stat("/proc/sys/kernel", &st) != 0) GTEST_SKIP() << "no /proc/sys/kernel";
  // P: becomes a directory whose file system keeps no extended attributes. InitDrives has to
  // follow the setenv for the new table to count, and TearDown puts the old one back.
  setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";P=/proc/sys/kernel").c_str(), 1);
  dos::InitDrives();
  counted = {};
  const Found first = Search("P:\\*.*", dos::AttrAny);
  // With more than 20 entries, a single attribute call cannot be mistaken for one call per entry.
  ASSERT_GT(first.size(), 20u);
  EXPECT_EQ(counted.Attributes, 1);
  counted = {};
  EXPECT_EQ(Search("P:\\*.*", dos::AttrAny), first);
  // The second search makes no attribute call, so the answer for this file system is remembered
  // beyond the search that obtained it.
  EXPECT_EQ(counted.Attributes, 0);
}

TEST_F(DirectoryTest, NamesInABigDirectoryAreFoundAsInASmallOneWithoutReadingIt) {
  MakeDir("c/SMALL");
  MakeAwkwardNames("c/SMALL");
  MakeBigDirectory("c/BIG");
  MakeAwkwardNames("c/BIG");
  const std::string small = Host("c/SMALL");
  const std::string big = Host("c/BIG");

  // The names with more than one spelling: the first in sorted order keeps the short form.
  const std::vector<std::string> hostNames = {"README.TXT", "Readme.txt", "readme.txt", "Makefile", "arj",
                                              "Report.pdf", "\xc3\x84PFEL.TXT", "\xc3\xa4pfel.txt", "missing.txt"};
  // The small directory is the reference: both hold the same awkward names, so any difference
  // comes from the way a big directory is looked up.
  for (const std::string& name : hostNames) {
    counted = {};
    EXPECT_EQ(dos::DosNameIn(big, name), dos::DosNameIn(small, name)) << name;
  }
  EXPECT_EQ(dos::DosNameIn(big, "README.TXT"), "README.TXT");
  // Capitals sort first, so README.TXT keeps the plain name. Readme.txt gets an alias with the
  // tilde after the six letters of README, at index 6.
  EXPECT_EQ(dos::DosNameIn(big, "Readme.txt").find('~'), 6u);

  // DOS names carry umlauts as single bytes, 0x8E and 0x84 in code pages 437 and 850, while the
  // host names are UTF-8; the lookup has to translate as well as ignore case.
  const std::vector<std::string> dosNames = {"README.TXT", "readme.TXT", "MAKEFILE", "ARJ.EXE", "arj.com",
                                             "JAHRESBERICHT 2024.PDF", "REPORT~1.PDF", "report.PDF", "\x8EPFEL.TXT",
                                             "\x84pfel.txt", "NOTHERE.DAT"};
  for (const std::string& name : dosNames) EXPECT_EQ(dos::HostNameIn(big, name), dos::HostNameIn(small, name)) << name;
  EXPECT_EQ(dos::HostNameIn(big, "readme.TXT"), "README.TXT");
  EXPECT_EQ(dos::HostNameIn(big, "ARJ.EXE"), "Arj.exe");
  EXPECT_EQ(dos::HostNameIn(big, "arj.com"), "arj");
  EXPECT_EQ(dos::HostNameIn(big, "f00017.dat"), "F00017.DAT");

  // Plain names are asked for spelling by spelling; only an alias needs the whole directory.
  counted = {};
  // TROVAM.DEF does not exist here, so a miss too must be settled without listing the directory.
  for (const char* name : {"MAKEFILE", "ARJ.EXE", "TROVAM.DEF", "f00017.dat", "readme.TXT"}) dos::HostNameIn(big, name);
  EXPECT_EQ(dos::DosNameIn(big, "Makefile"), "MAKEFILE");
  EXPECT_EQ(counted.Listings, 0);
  // The caller decides by the file's status which candidates are acceptable; here regular files
  // are.
  const auto regular = [](const std::string&, const struct stat& target) { return S_ISREG(target.st_mode); };
  EXPECT_EQ(dos::HostNameIgnoringCase(big, "makefile", regular), "Makefile");
  EXPECT_EQ(dos::HostNameIgnoringCase(big, "TROVAM.DEF", regular), "");
  EXPECT_EQ(counted.Listings, 0);
}

}  // namespace
