// spb on image files: the file systems it writes as fsck.fat and mtools see them, the three
// modes, bad sectors made to fail, and the boxes that end it.
#include <sys/stat.h>

#include "floppy_fixture.h"
#include "format/geometry.h"
#include "format/spb.h"
#include "text/cp437.h"
#include "text/strings.h"

using namespace text::literals;

namespace {

// Each test runs format::RunSpb on floppy images or drive directories and then judges the outcome
// from outside: by bytes read straight from the image, by what tools such as mdir report, and by
// the text and colours on the headless screen. MapDrives decides which image or device stands
// behind A and B, while delete mode works on the directory of the drive. Drive mappings, queued
// keys, screen recording and the variable with failing sectors must all be set before the run they
// are meant for.
int Word(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// A 12-bit entry of the FAT that starts at byte `fatOffset` of the image.
int FatEntryOf(const std::string& image, std::size_t fatOffset, int cluster) {
  // Two entries share three bytes, so entry n starts at byte n * 3 / 2, rounded down. Cluster 4
  // starts at offset 6 and is the low 12 bits of its word; cluster 5 starts at offset 7 and is the
  // high 12 bits.
  const int word = Word(image, fatOffset + static_cast<std::size_t>(cluster) * 3 / 2);
  return cluster % 2 == 0 ? word & 0xFFF : word >> 4;
}

class SpbTest : public FloppyTest {
 protected:
  // The result is 0 even for runs that end in an error box, so a test has to tell success from
  // failure by the screen or the image.
  void Spb(const std::vector<std::string>& args) { EXPECT_EQ(format::RunSpb(args), 0); }
  // Callers pad each figure to seven characters; with the 16 of its label it fills the 23 columns
  // compared.
  void ExpectSummary(const std::string& total, const std::string& bad, const std::string& free) {
    EXPECT_EQ(ShownText(11, 29, 23), total + " Bytes total    ");
    EXPECT_EQ(ShownText(12, 29, 23), bad + " davon schlecht ");
    EXPECT_EQ(ShownText(13, 29, 23), free + " Bytes verfügbar"_dos);
    EXPECT_EQ(ShownAttr(11, 29), ui::MakeAttr(15, 1));
  }
  std::string Mdir(const std::string& image) { return RunCommand("mdir -i '" + image + "' ::").output; }
};

TEST_F(SpbTest, FullFormatWithVerifyCreatesAMissingImage) {
  Spb({"A", "K", "P"});
  EXPECT_EQ(std::filesystem::file_size(Image()), 1474560u);
  EXPECT_TRUE(FileSystemIsClean(Image()));
  EXPECT_NE(Mdir(Image()).find("No files"), std::string::npos) << Mdir(Image());
  // 1.44 MB has 2880 sectors; less 1 boot sector, 2 * 9 for the FATs and 14 for the root
  // directory, 2847 remain, and 2847 * 512 = 1457664.
  ExpectSummary("1457664", "      0", "1457664");
  const std::string image = ReadFile(Image());
  // All 512 bytes are compared, so a field that differed from run to run, such as a serial number,
  // would break this.
  EXPECT_EQ(image.substr(0, 512), std::string(reinterpret_cast<const char*>(format::BootSectorFor(4).data()), 512));
  EXPECT_EQ(static_cast<unsigned char>(image[512 * 40]), 0xF6);  // a formatted data sector
}

TEST_F(SpbTest, EachFormatOnItsImage) {
  const struct {
    std::vector<std::string> args;
    std::string image;
    std::size_t size;  // 0: the image does not exist before
    std::size_t sizeAfter;
    // Expected fields of the boot sector, read back below at 0x13, 0x15, 0x16 and 0x18.
    int total, media, perFat, perTrack;
  } cases[] = {
      {{"B", "7", "K"}, "b720.img", 737280, 737280, 1440, 0xF9, 3, 9},
      {{"B", "4", "K"}, "b360.img", 368640, 368640, 720, 0xFD, 2, 9},
      {{"B", "K"}, "b12.img", 1228800, 1228800, 2400, 0xF9, 7, 15},
      {{"B", "7", "K"}, "new720.img", 0, 737280, 1440, 0xF9, 3, 9},
      {{"B", "4", "K"}, "in144.img", 1474560, 1474560, 720, 0xFD, 2, 9},  // 360K in a bigger drive
  };
  for (const auto& c : cases) {
    if (c.size != 0) MakeImage(c.image, c.size);
    MapDrives(Image(), Image(c.image));
    Spb(c.args);
    const std::string image = ReadFile(Image(c.image));
    // This must stop the test on a mismatch, because the reads below index the image without a
    // bounds check.
    ASSERT_EQ(image.size(), c.sizeAfter) << c.image;
    EXPECT_EQ(Word(image, 0x13), c.total) << c.image;
    EXPECT_EQ(static_cast<unsigned char>(image[0x15]), c.media) << c.image;
    EXPECT_EQ(Word(image, 0x16), c.perFat) << c.image;
    EXPECT_EQ(Word(image, 0x18), c.perTrack) << c.image;
    EXPECT_EQ(Word(image, 0x1A), 2) << c.image;
    // The 360K format in the 1474560-byte image describes only 720 * 512 = 368640 bytes, so it
    // skips these two checks.
    if (c.sizeAfter == static_cast<std::size_t>(c.total) * 512) {  // mtools wants the image to fit the BPB
      EXPECT_TRUE(FileSystemIsClean(Image(c.image))) << c.image;
      EXPECT_NE(Mdir(Image(c.image)).find("No files"), std::string::npos) << c.image;
    }
  }
}

TEST_F(SpbTest, ReadableDiskIsErasedQuicklyUnreadableOneFormatted) {
  MakeImage("a.img", 0);
  Spb({"A"});  // empty image: not readable, so a full format with its summary
  ASSERT_EQ(std::filesystem::file_size(Image()), 1474560u);
  ExpectSummary("1457664", "      0", "1457664");

  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // mcopy reads it.
  std::ofstream(dir_ / "c/letter.txt") << "Sehr geehrte Damen und Herren";
  ASSERT_EQ(RunCommand("mcopy -i '" + Image() + "' '" + (dir_ / "c/letter.txt") + "' ::LETTER.TXT").exitCode, 0);
  ASSERT_EQ(RunCommand("mmd -i '" + Image() + "' ::SUB").exitCode, 0);
  ASSERT_NE(Mdir(Image()).find("LETTER"), std::string::npos);
  // The same arguments as in the first call now take the quick path, because the image holds a
  // readable file system.
  Spb({"A"});
  EXPECT_NE(Mdir(Image()).find("No files"), std::string::npos) << Mdir(Image());
  EXPECT_TRUE(FileSystemIsClean(Image()));
  // Only boot sector, FATs and root directory were written: the file's data is still there.
  EXPECT_NE(ReadFile(Image()).find("Sehr geehrte"), std::string::npos);
  EXPECT_EQ(ShownText(11, 31, 17), "Diskette löschen:"_dos);  // no summary after a quick erase
}

TEST_F(SpbTest, DeleteModeEmptiesTheDirectoryAndLeavesTheImage) {
  Spb({"A", "K"});
  const std::string before = ReadFile(Image());
  std::filesystem::create_directories(dir_ / "a/SUB/DEEPER");
  std::ofstream(dir_ / "a/ONE.TXT") << "1";
  std::ofstream(dir_ / "a/SUB/TWO.TXT") << "2";
  std::ofstream(dir_ / "a/SUB/DEEPER/THREE.TXT") << "3";
  // If deletion followed this link, it would empty c and take KEEP.TXT with it.
  std::filesystem::create_symlink(dir_ / "c", dir_ / "a/LINK");
  std::ofstream(dir_ / "c/KEEP.TXT") << "keep";
  Spb({"A", "D"});
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "a"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "c/KEEP.TXT"));  // the link went, not its target
  EXPECT_EQ(ReadFile(Image()), before);
  EXPECT_EQ(ShownText(11, 32, 16), "Dateien löschen:"_dos);
  EXPECT_EQ(ShownText(13, 29, 22), "Lösche auf Laufwerk A:"_dos);
}

TEST_F(SpbTest, DriveWithoutDeviceDeletesButNeverFormats) {
  MapDrives("", "");
  std::ofstream(dir_ / "a/ONE.TXT") << "1";
  Spb({"A", "K"});
  EXPECT_EQ(ShownText(11, 18, 45), "Disk unformatiert oder Laufwerk nicht bereit!");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "a/ONE.TXT"));
  // Deleting needs only the directory of the drive, so it works where the format above was
  // refused.
  Spb({"A", "D"});
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "a"));
}

TEST_F(SpbTest, WriteProtectedImage) {
  MakeImage("a.img", 1474560);
  ASSERT_EQ(chmod(Image().c_str(), 0444), 0);
  RecordScreens();
  ui::HeadlessPushKey('N');  // three more tries, then Esc ends
  Spb({"A", "K"});
  int boxes = 0;
  // Each recorded screen that contains the message adds one.
  for (const std::string& screen : screens_) boxes += screen.find("Schreibschutzfehler!") != std::string::npos;
  EXPECT_EQ(boxes, 1);  // the same box again after "N": one recorded screen, read twice
  EXPECT_TRUE(SawText("A)bbrechen or N)ochmal ?"));
  EXPECT_EQ(ui::HeadlessBells(), 2);
  EXPECT_EQ(ReadFile(Image()), std::string(1474560, '\0'));
  // A quick erase cannot write either.
  screens_.clear();
  Spb({"A"});
  EXPECT_TRUE(SawText("       Diskettenfehler!       "));
  EXPECT_TRUE(SawText(text::PadCentre("Taste drücken ..."_dos, 31)));
}

TEST_F(SpbTest, MissingBlockDeviceIsNotReady) {
  MapDrives("/dev/no-such-floppy", "");
  RecordScreens();
  Spb({"A", "K"});
  EXPECT_TRUE(SawText(text::PadCentre("Laufwerk nicht bereit!", 30)));
  EXPECT_TRUE(SawText("A)bbrechen or N)ochmal ?"));
  // A missing image file is created by a format, but a missing path under /dev must not turn into
  // an ordinary file.
  EXPECT_FALSE(std::filesystem::exists("/dev/no-such-floppy"));
}

TEST_F(SpbTest, BadSectorsAreMarkedInBothFats) {
  MakeImage("a.img", 737280);
  // 720K: data from sector 14, two sectors a cluster. 18 and 19 share cluster 4; 1000 is in 495.
  setenv("TROVAM_TEST_FAILING_SECTORS", "18,19,1000", 1);
  // No size switch is given: the 737280 bytes of the existing image select 720K.
  Spb({"A", "K", "P"});
  unsetenv("TROVAM_TEST_FAILING_SECTORS");
  const std::string image = ReadFile(Image());
  // The first FAT follows the boot sector, and the second starts three sectors after it.
  for (const std::size_t fat : {512u, 512u + 3 * 512u}) {
    EXPECT_EQ(FatEntryOf(image, fat, 4), 0xFF7) << fat;
    EXPECT_EQ(FatEntryOf(image, fat, 495), 0xFF7) << fat;
    EXPECT_EQ(FatEntryOf(image, fat, 3), 0) << fat;
    // Entries 4 and 5 share a byte, as do 494 and 495, so zeros in the neighbours show that a mark
    // did not spill over.
    EXPECT_EQ(FatEntryOf(image, fat, 5), 0) << fat;
    EXPECT_EQ(FatEntryOf(image, fat, 494), 0) << fat;
  }
  // 1440 - 14 sectors give 730112 bytes. Three sectors fail, but whole clusters are lost: 2 * 1024
  // = 2048, which leaves 728064.
  ExpectSummary(" 730112", "   2048", " 728064");
  EXPECT_TRUE(FileSystemIsClean(Image()));
  EXPECT_NE(Mdir(Image()).find("728 064 bytes free"), std::string::npos) << Mdir(Image());
}

TEST_F(SpbTest, VerifyFailuresThatEndTheFormat) {
  const struct {
    std::size_t size;
    // The range 18-719 spares the 18 sectors of track 0 on both sides, so the run gets past the
    // track 0 error and meets 702 bad sectors, more than the 500 accepted.
    std::string failing;
    std::string message;
  } cases[] = {
      {1474560, "5", "Diskettenfehler!"},                   // track 0
      {368640, "18-719", "Zu viele schlechte Sektoren!"},  // 360K accepts 500
  };
  for (const auto& c : cases) {
    MakeImage("a.img", c.size);
    // Both cases end with the same key prompt, so screens left from the first could satisfy the
    // check for the second.
    screens_.clear();
    RecordScreens();
    setenv("TROVAM_TEST_FAILING_SECTORS", c.failing.c_str(), 1);
    Spb({"A", "K", "P"});
    EXPECT_TRUE(SawText(text::PadCentre(c.message, 30))) << c.message;
    EXPECT_TRUE(SawText(text::PadCentre("Taste drücken ..."_dos, 31))) << c.message;
  }
}

TEST_F(SpbTest, BoxesThatEndTheProgram) {
  // This size fits none of the floppy formats and is not even a whole number of sectors.
  MakeImage("a.img", 1000000);
  const std::string odd = ReadFile(Image());
  const struct {
    std::vector<std::string> args;
    // Row of the key prompt: 13 below a message of one line, 14 below one of two.
    int bottom;
    std::string row11, row12;
  } cases[] = {
      {{}, 13, "Syntax : SPB Lw [/4|/7] [/P] [/K|/D]", ""},
      {{"A", "1", "2", "3", "4", "5"}, 13, "Syntax : SPB Lw [/4|/7] [/P] [/K|/D]", ""},
      {{"C", "K"}, 14, "Es werden nur die Floppylaufwerke", "A: und B: unterstützt."_dos},
      {{"A", "K"}, 13, "Disk unformatiert oder Laufwerk nicht bereit!", ""},
      {{"A", "7", "K"}, 13, "Disk unformatiert oder Laufwerk nicht bereit!", ""},  // never on an odd device
      {{"A"}, 13, "Disk unformatiert oder Laufwerk nicht bereit!", ""},
  };
  for (const auto& c : cases) {
    Spb(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(ShownText(9, 32, 16), " Spurblitz 4.06 ") << shown;
    EXPECT_EQ(ShownText(11, 16, 49), text::PadCentre(c.row11, 49)) << shown;
    if (!c.row12.empty()) {
      EXPECT_EQ(ShownText(12, 16, 49), text::PadCentre(c.row12, 49)) << shown;
    }
    EXPECT_EQ(ShownText(c.bottom, 16, 49), text::PadCentre("Bitte Taste drücken..."_dos, 49)) << shown;
    EXPECT_EQ(ShownAttr(c.bottom, 16), ui::MakeAttr(ui::PalBlue, 7)) << shown;
  }
  // None of the refused runs may have written to the image.
  EXPECT_EQ(ReadFile(Image()), odd);
}

}  // namespace
