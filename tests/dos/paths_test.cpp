// Drives, current directories and the translation between DOS and host paths.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "dos/system.h"
#include "dos_fixture.h"
#include "text/cp437.h"

using namespace text::literals;

namespace {

// A failed getcwd gives an empty string, which equals no host path of the fixture, so the
// comparison fails instead of reading an unfilled buffer.
std::string HostCwd() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

}  // namespace

// The expected letters, types and current directories are those right after the fixture's set-up,
// before anything has changed drive or directory.
TEST_F(DosDrivesTest, DriveTableFromEnvironment) {
  EXPECT_EQ(dos::ConfiguredLetters(), "ACD");
  EXPECT_EQ(dos::DriveLetters(), "ACD");  // no B: one floppy drive
  EXPECT_TRUE(dos::DriveValid('c'));
  EXPECT_FALSE(dos::DriveValid('B'));
  EXPECT_FALSE(dos::DriveValid('Z'));
  EXPECT_EQ(dos::GetCurrentDrive(), 'C');
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(dos::GetCurrentDir('D'), "D:\\");
  EXPECT_EQ(dos::GetCurrentDir('Q'), "");
  // DriveType counts drives from 0, so 0 is A, 1 is B and 2 is C. B is not in the table and
  // answers 255.
  EXPECT_EQ(dos::DriveType(0), 7);  // 1.44 MB image
  EXPECT_EQ(dos::DriveType(2), 5);
  EXPECT_EQ(dos::DriveType(1), 255);
  // Size > free - 1 is size >= free for whole numbers, so a drive with nothing stored on it passes
  // too.
  EXPECT_GT(dos::DiskSize('C'), dos::DiskFree('C') - 1);
  EXPECT_GT(dos::DiskFree('C'), 0);
  // An unknown drive answers -1, which a caller can tell from a full disk with 0 bytes free.
  EXPECT_EQ(dos::DiskFree('Q'), -1);
}

// ChangeDir and ChangeDrive return 0 or a DOS error code: 3 for a path that is not found, 15 for
// an invalid drive. The host's working directory follows the current drive's directory, so plain
// host calls with relative names agree with DOS.
TEST_F(DosDrivesTest, CurrentDirectoryPerDriveFollowsHost) {
  MakeDir("c/WORK");
  MakeDir("c/WORK/Sub Dir");
  MakeDir("d/DATA");
  ASSERT_EQ(dos::ChangeDir("WORK"), 0);
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\WORK");
  EXPECT_EQ(HostCwd(), Host("c/WORK"));
  // The short name of "Sub Dir" drops the blank, keeps the six letters SUBDIR and adds ~1.
  ASSERT_EQ(dos::ChangeDir("SUBDIR~1"), 0);
  EXPECT_EQ(HostCwd(), Host("c/WORK/Sub Dir"));
  EXPECT_EQ(dos::ChangeDir(".."), 0);
  // Another drive's directory changes without leaving the current drive.
  ASSERT_EQ(dos::ChangeDir("D:\\DATA"), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 'C');
  EXPECT_EQ(HostCwd(), Host("c/WORK"));
  ASSERT_EQ(dos::ChangeDrive('d'), 0);
  EXPECT_EQ(HostCwd(), Host("d/DATA"));
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\DATA");
  ASSERT_EQ(dos::ChangeDrive('C'), 0);
  EXPECT_EQ(HostCwd(), Host("c/WORK"));
  EXPECT_EQ(dos::ChangeDir("C:\\MISSING"), 3);
  EXPECT_EQ(dos::ChangeDir("Q:\\"), 15);
  EXPECT_EQ(dos::ChangeDrive('Q'), 15);
  // The three refused changes above must leave drive and directory as they were.
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\WORK");
}

// ChangeDir on another drive leaves the current drive alone; EnterDir switches to the drive its
// path names as well.
TEST_F(DosDrivesTest, EnterDirTakesItsDriveAlong) {
  MakeDir("c/WORK");
  MakeDir("d/DATA");
  ASSERT_EQ(dos::ChangeDir("C:\\WORK"), 0);
  ASSERT_EQ(dos::EnterDir("D:\\DATA"), 0);
  EXPECT_EQ(dos::GetCurrentDrive(), 'D');
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\DATA");
  EXPECT_EQ(HostCwd(), Host("d/DATA"));
  // A directory that cannot be entered changes neither drive nor directory.
  EXPECT_EQ(dos::EnterDir("C:\\MISSING"), 3);
  EXPECT_EQ(dos::EnterDir("Q:\\"), 15);
  EXPECT_EQ(dos::GetCurrentDir(), "D:\\DATA");
  ASSERT_EQ(dos::EnterDir("C:\\WORK"), 0);
  EXPECT_EQ(HostCwd(), Host("c/WORK"));
  // Going back to C does not reset D, which still remembers the directory entered earlier.
  EXPECT_EQ(dos::GetCurrentDir('D'), "D:\\DATA");
}

TEST_F(DosDrivesTest, DosPathsToHostPaths) {
  MakeDir("c/WORK");
  MakeDir("c/WORK/Long Directory");
  MakeFile("c/WORK/Long Directory/report.pdf");
  MakeDir("d/DATA");
  // These two changes give the relative cases their base: C is current in WORK, and D, though not
  // current, is in DATA. So "D:..\Neu.txt" climbs from d/DATA to d and gives d/Neu.txt.
  ASSERT_EQ(dos::ChangeDir("C:\\WORK"), 0);
  ASSERT_EQ(dos::ChangeDir("D:\\DATA"), 0);
  // Existing parts of a path take the host's spelling, while a last part that does not exist keeps
  // the spelling it was given, as a file about to be created needs. An unknown drive gives an
  // empty path.
  struct Case {
    const char* dos;
    std::string host;
  };
  const Case cases[] = {
      {"C:\\WORK\\LONGDI~1\\REPORT.PDF", Host("c/WORK/Long Directory/report.pdf")},
      {"longdi~1\\report.pdf", Host("c/WORK/Long Directory/report.pdf")},
      {"\\WORK", Host("c/WORK")},
      {"C:\\..\\..\\WORK", Host("c/WORK")},  // never above the root
      {"C:.\\NEW.TXT", Host("c/WORK/NEW.TXT")},
      {"D:X.TXT", Host("d/DATA/X.TXT")},
      {"D:..\\Neu.txt", Host("d/Neu.txt")},
      {"C:/WORK/long directory", Host("c/WORK/Long Directory")},
      {"C:", Host("c/WORK")},
      {"A:\\", Host("a")},
      {"Q:\\X", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::HostPathOf(c.dos), c.host) << c.dos;
  EXPECT_EQ(dos::DosPathOf(Host("c/WORK/Long Directory/report.pdf")), "C:\\WORK\\LONGDI~1\\REPORT.PDF");
  EXPECT_EQ(dos::DosPathOf(Host("d")), "D:\\");
  // A host path outside the mapped directories has no DOS name, and the result is empty.
  EXPECT_EQ(dos::DosPathOf("/"), "");
  // The path is made absolute from C:\WORK, the ".." cancels the directory before it, and x.txt is
  // upper-cased without having to exist.
  EXPECT_EQ(dos::FullDosPath("longdi~1\\..\\x.txt"), "C:\\WORK\\X.TXT");
}

TEST_F(DosDrivesTest, ExactNameWinsOverCaseInsensitiveMatch) {
  MakeFile("c/readme.txt", "lower");
  MakeFile("c/README.TXT", "upper");
  MakeFile("c/Notes.Txt", "notes");
  EXPECT_EQ(ReadFile(dos::HostPathOf("README.TXT")), "upper");
  EXPECT_EQ(ReadFile(dos::HostPathOf("readme.txt")), "lower");
  EXPECT_EQ(ReadFile(dos::HostPathOf("README~1.TXT")), "lower");
  EXPECT_EQ(ReadFile(dos::HostPathOf("NOTES.TXT")), "notes");
  EXPECT_EQ(dos::DosPathOf(Host("c/Notes.Txt")), "C:\\NOTES.TXT");
}

TEST_F(DosDrivesTest, ProgramNamesReachHostExecutables) {
  MakeDir("c/bin");
  MakeFile("c/bin/arj", "#!/bin/sh\n");
  MakeFile("c/bin/notes", "plain");
  ASSERT_EQ(chmod(Host("c/bin/arj").c_str(), 0755), 0);
  // No file arj.exe exists, so the name without .EXE is tried and accepted because the file is
  // executable.
  EXPECT_EQ(dos::HostPathOf("C:\\BIN\\ARJ.EXE"), Host("c/bin/arj"));
  EXPECT_EQ(dos::HostPathOf("C:\\BIN\\NOTES.EXE"), Host("c/bin/NOTES.EXE"));  // not a program
}

// Host names are UTF-8, DOS names code page 437. Upper-casing has to cover the umlauts as well, or
// MÜLLER.TXT would not come out and müller.txt would not be found.
TEST_F(DosDrivesTest, UmlautNamesTranslateBothWays) {
  MakeFile("c/Müller.txt", "m");
  EXPECT_EQ(dos::DosPathOf(Host("c/Müller.txt")), "C:\\MÜLLER.TXT"_dos);
  EXPECT_EQ(ReadFile(dos::HostPathOf("C:\\müller.txt"_dos)), "m");
  EXPECT_EQ(dos::HostPathOf("C:\\Straße.txt"_dos), Host("c/Straße.txt"));
}

TEST_F(DosDrivesTest, FloppyReadinessReadsTheDevice) {
  EXPECT_TRUE(dos::FloppyReady('A'));
  EXPECT_FALSE(dos::FloppyReady('C'));
  // 100 bytes are less than one 512-byte sector, so the image exists but no boot sector can be
  // read from it.
  ASSERT_EQ(truncate(Host("a.img").c_str(), 100), 0);
  EXPECT_FALSE(dos::FloppyReady('A'));
  ASSERT_EQ(unlink(Host("a.img").c_str()), 0);
  EXPECT_FALSE(dos::FloppyReady('A'));
  EXPECT_TRUE(dos::DriveValid('A'));  // the drive is there without a disk
}

TEST_F(DosDrivesTest, ProgramPathAndCommandLine) {
  char arg0[] = "prog";
  char arg1[] = "/R";
  char arg2[] = "Müller";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  dos::InitProgram(3, argv);
  // The tail begins with a blank, joins the arguments with blanks and holds ü as the single byte
  // 81h of code page 437.
  EXPECT_EQ(dos::CommandTail(), " /R M\x81ller");
  EXPECT_EQ(dos::ProgramArguments().size(), 2u);

  // The test program lies outside the drives of the fixture; with Z: = / it has a DOS path
  // that leads back to it.
  EXPECT_EQ(dos::ProgramFilePath(), "");
  // The new table takes effect with InitDrives, so both calls are needed before the path is asked
  // for again.
  setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";Z=/").c_str(), 1);
  dos::InitDrives();
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  // readlink writes no terminating zero; the returned length has to bound the string.
  const std::string hostExe(exe, static_cast<std::size_t>(n));
  const std::string dosExe = dos::ProgramFilePath();
  ASSERT_EQ(dosExe.substr(0, 3), "Z:\\");
  EXPECT_EQ(dos::HostPathOf(dosExe), hostExe);
  EXPECT_EQ(dos::ProgramDirectory(), dos::DosPathOf(hostExe.substr(0, hostExe.rfind('/'))));
}
