// The pieces of backup, restore and forecast that need no terminal: ARJ's volume question, the
// volume names, the restore modes, the forecast's arithmetic and its totals file, the files a
// backup saves, and volumes recognised by what they are.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "arj_fixture.h"
#include "dos/archive_bits.h"
#include "dos/attributes.h"
#include "dos/files.h"
#include "shell/backup.h"
#include "shell/backup_files.h"
#include "shell/backup_volumes.h"
#include "shell/disk_forecast.h"
#include "ui/keys.h"

namespace {

using namespace shell::backup;

// The question counts only when it ends the output, apart from a trailing blank; text after it
// means ARJ has gone on. The number comes from the parentheses, so "(12)?" gives 12, while empty
// parentheses or a missing question mark give nullopt.
TEST(BackupPieces, ArjsVolumeQuestionIsRecognisedOnlyWhileItWaits) {
  const struct {
    std::string_view output;
    std::optional<int> next;
  } cases[] = {
      {"     1 file(s)\r\nOK to process next volume (1)? ", 1},
      {"Creating archive  : NAME.011\r\nOK to process next volume (12)?", 12},
      {"OK to process next volume (5)? y\r\nCreating archive  : NAME.005\r\n", std::nullopt},  // answered
      {"OK to process next volume ()? ", std::nullopt},
      {"OK to process next volume (7) ", std::nullopt},
      {"Adding    file1.bin", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NextVolumeQuestion(c.output), c.next) << c.output;
}

// Volume 0 keeps the given extension, later volumes write their number into it: .000 changes all
// three digits, so 12 gives .012, while .ARJ keeps its A and 3 gives .A03. A backslash joins
// directory and name unless the directory ends in a colon or a backslash.
TEST(BackupPieces, VolumeNamesFollowArjsNaming) {
  EXPECT_EQ(VolumeFile("A:", "BACKUP_C", ".000", 0), "A:BACKUP_C.000");
  EXPECT_EQ(VolumeFile("D:\\BACKUP", "NAME", ".000", 12), "D:\\BACKUP\\NAME.012");
  EXPECT_EQ(VolumeFile("A:", "OLD", ".ARJ", 0), "A:OLD.ARJ");
  EXPECT_EQ(VolumeFile("A:\\", "OLD", ".ARJ", 3), "A:\\OLD.A03");
}

// Keys without a mode of their own, here X and Enter, fall to -n, which restores only files that
// do not exist yet, so a mistyped key overwrites nothing.
TEST(BackupPieces, RestoreModes) {
  EXPECT_EQ(RestoreModeSwitches(ui::KeyUmlautUpperU), "-u- -f- -n- -jyco ");
  EXPECT_EQ(RestoreModeSwitches('N'), "-u -jyco ");
  EXPECT_EQ(RestoreModeSwitches('F'), "-f -jyco ");
  EXPECT_EQ(RestoreModeSwitches('X'), "-n -jyco ");
  EXPECT_EQ(RestoreModeSwitches(ui::KeyEnter), "-n -jyco ");
}

TEST(BackupPieces, DiskCountsAtTheFourRates) {
  // 10000 kB in use: 28.25, 14.03, 8.44, 7.03 disks; at 70 % (3072000 bytes) 8, 4, 3, 2.
  const DiskCountTable full = DiskCounts(10240000, true);
  // Rows are the rates 0, 30, 50 and 70 %, columns the formats 360k, 720k, 1200k and 1440k.
  EXPECT_EQ(full[0], (std::array<long long, 4>{28, 14, 8, 7}));
  EXPECT_EQ(full[1], (std::array<long long, 4>{20, 10, 6, 5}));
  // Counts are rounded to the nearest disk: half of 8.44 is 4.22 and becomes 4, half of 7.03 is
  // about 3.51 and becomes 4 too.
  EXPECT_EQ(full[2], (std::array<long long, 4>{14, 7, 4, 4}));
  EXPECT_EQ(full[3], (std::array<long long, 4>{8, 4, 3, 2}));
  // 100 KB of files: below one disk everywhere, shown as one; an empty drive needs none.
  for (const auto& rate : DiskCounts(102400, true)) EXPECT_EQ(rate, (std::array<long long, 4>{1, 1, 1, 1}));
  for (const auto& rate : DiskCounts(0, false)) EXPECT_EQ(rate, (std::array<long long, 4>{0, 0, 0, 0}));
  for (const auto& rate : DiskCounts(-5, false)) EXPECT_EQ(rate, (std::array<long long, 4>{0, 0, 0, 0}));
  // Totals beyond 32 bits: 5 GiB.
  EXPECT_EQ(DiskCounts(5LL << 30, true)[0][3], 3683);
}

TEST(BackupPieces, TotalsFileOfFourOrEightBytes) {
  const std::string path = std::filesystem::temp_directory_path() / ("groesse_" + std::to_string(getpid()));
  // The stream is a temporary that closes at the end of the statement, so the bytes are written
  // out before ReadTotalFile opens the file. Each call replaces the earlier content.
  const auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  // The length is passed because the literal starts with a zero byte and would otherwise make an
  // empty string. Lowest byte first, 00 90 01 00 is 0x00019000, or 102400.
  write(std::string("\x00\x90\x01\x00", 4));
  EXPECT_EQ(ReadTotalFile(path), 102400);
  write(std::string("\xff\xff\xff\xff", 4));
  EXPECT_EQ(ReadTotalFile(path), -1);  // signed
  // The low half 0x40000000 is 1 GiB and the 1 in the high half adds 4 GiB.
  write(std::string("\x00\x00\x00\x40\x01\x00\x00\x00", 8));
  EXPECT_EQ(ReadTotalFile(path), 5LL << 30);
  write("abc");
  EXPECT_EQ(ReadTotalFile(path), std::nullopt);
  std::remove(path.c_str());
  // A missing file gives nullopt like one of the wrong length, which keeps both apart from a real
  // total of 0.
  EXPECT_EQ(ReadTotalFile(path), std::nullopt);
  EXPECT_EQ(BytesOfFinderCode(3), 3 << 20);
  EXPECT_EQ(BytesOfFinderCode(255), 1 << 20);  // above nothing, below a megabyte
  EXPECT_EQ(BytesOfFinderCode(0), 0);
}

class BackupFilesTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    for (const char* dir : {"c/src/sub", "c/src/.hdir"}) MakeDir(dir);
    for (const char* file : {"c/src/a.txt", "c/src/B.DOC", "c/src/.hidden", "c/src/h.txt", "c/src/sub/c.txt",
                             "c/src/sub/d.doc", "c/src/sub/*star", "c/src/.hdir/e.txt"})
      MakeFile(file, "x");
    // Hidden by its DOS attribute, where .hidden and .hdir are hidden by their leading dot; the
    // searches below must leave out both kinds.
    ASSERT_EQ(dos::SetAttr("C:\\SRC\\H.TXT", dos::AttrHidden), dos::AttrHidden);
    ASSERT_EQ(mkfifo(Host("c/src/pipe").c_str(), 0644), 0);
    // Following this link would list the files of sub a second time under lnk.
    ASSERT_EQ(symlink(Host("c/src/sub").c_str(), Host("c/src/lnk").c_str()), 0);
    ASSERT_EQ(dos::ChangeDir("C:\\SRC"), 0);
  }
  static std::vector<std::string> Names(const std::vector<shell::backup::BackupFile>& files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.ArjName);
    // Sorting makes the comparison independent of the search order. It goes by byte value, so
    // capitals come first: B.DOC before a.txt.
    std::sort(names.begin(), names.end());
    return names;
  }
  using Names_ = std::vector<std::string>;
};

TEST_F(BackupFilesTest, FilesAreFoundTheDosWayAndNamedAsArjStoresThem) {
  EXPECT_EQ(Names(FilesOfSpec("*.*", false)), (Names_{"B.DOC", "a.txt"}));
  EXPECT_EQ(Names(FilesOfSpec("*.*", true)), (Names_{"B.DOC", "a.txt", "sub/*star", "sub/c.txt", "sub/d.doc"}));
  EXPECT_EQ(Names(FilesOfSpec("*.DOC", true)), (Names_{"B.DOC", "sub/d.doc"}));
  EXPECT_EQ(Names(FilesOfSpec("*.* -x*.DOC", true)), (Names_{"a.txt", "sub/*star", "sub/c.txt"}));
  EXPECT_EQ(Names(FilesOfSpec("A.TXT *.TXT", false)), (Names_{"a.txt"}));  // each file once
  // A spec with drive and directory yields the absolute host path as the stored name; the relative
  // specs above yield names relative to the current directory.
  EXPECT_EQ(Names(FilesOfSpec("C:\\SRC\\SUB\\*.TXT", false)), (Names_{Host("c/src/sub/c.txt")}));
  const std::vector<shell::backup::BackupFile> files = FilesOfSpec("SUB\\C.TXT", false);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].HostPath, Host("c/src/sub/c.txt"));
  EXPECT_EQ(SwitchWordsOf("*.* -x*.DOC /Q"), " -x*.DOC /Q");
}

TEST_F(BackupFilesTest, ListFilesNameExactNamesAndPatterns) {
  MakeFile("c/tmp/L.LST", "a.txt\nsub/[*]star\r\nsub/*.txt\nmissing.txt\n\n");
  EXPECT_EQ(Names(FilesOfSpec("!C:\\TMP\\L.LST", false)), (Names_{"a.txt", "sub/*star", "sub/c.txt"}));
}

TEST_F(BackupFilesTest, OnlyChangedFilesAreKeptAndMarkingClearsThem) {
  const std::vector<shell::backup::BackupFile> files = FilesOfSpec("*.*", true);
  if (!dos::KeepsArchiveBits(Host("c"))) GTEST_SKIP() << "no extended attributes here";
  // Files never marked as saved count as changed, so a first backup takes them all.
  EXPECT_EQ(ChangedFiles(files).size(), files.size());
  // Written an hour before the backup.
  for (const auto& file : files)
    std::filesystem::last_write_time(file.HostPath, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  MarkSaved(files, dos::NowNanoseconds());
  EXPECT_TRUE(ChangedFiles(files).empty());
  // The append gives the file a new write time after the marking, which makes it the only one due
  // again.
  std::ofstream(Host("c/src/sub/c.txt"), std::ios::app) << "more";
  EXPECT_EQ(Names(ChangedFiles(files)), (Names_{"sub/c.txt"}));
}

TEST_F(ArjDriveTest, VolumesAreKnownByWhatTheyAreNotByTheirNames) {
  MakeFile("c/out/NAME.000", "volume");
  VolumeFiles written;
  ASSERT_TRUE(written.Remember("C:\\OUT\\NAME.000"));
  EXPECT_FALSE(written.Remember("C:\\OUT\\NAME.001"));
  EXPECT_TRUE(written.AnyIn("C:\\OUT"));
  EXPECT_TRUE(written.IsIn("C:\\OUT", "NAME.000"));
  // A rename moves the same file, so the remembered volume must now be found in C:\ARC and no
  // longer in C:\OUT.
  ASSERT_EQ(rename(Host("c/out/NAME.000").c_str(), Host("c/arc/NAME.000").c_str()), 0);  // the disk is changed
  EXPECT_FALSE(written.AnyIn("C:\\OUT"));
  EXPECT_TRUE(written.AnyIn("C:\\ARC"));
  // Name and content equal the remembered volume's, so neither can be what identifies it. The
  // original still exists in C:\ARC, so the two are distinct files.
  MakeFile("c/out/NAME.000", "volume");  // another disk with a file of that name
  EXPECT_FALSE(written.AnyIn("C:\\OUT"));
  EXPECT_FALSE(written.IsIn("C:\\OUT", "NAME.000"));
}

}  // namespace
