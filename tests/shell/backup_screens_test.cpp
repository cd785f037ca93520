// The forecast's table, the restore's mode window and the backup's volume batch file on the
// headless screen: texts, colours and cells at their places, and what the finder stand-in and
// the formatter stand-in were given.
#include <sys/stat.h>

#include <cstdio>

#include "arj_fixture.h"
#include "shell/backup.h"
#include "shell/disk_forecast.h"
#include "shell/package_programs.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace {

using namespace text::literals;

constexpr int kLightRed = 12;

class BackupScreenTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    UseShellFields();
    shell::InstallPackageProgramWords();
    MakeDir("c/pkg");
    MakeDir("d");
    MakeDir("a");
    MapDrives("");
    config::Session.ProgramDir = "C:\\PKG";
    ui::MessageEcho = [this](std::string_view message) { messages_ += std::string(message) + "\n"; };
    ui::SetIdleHook([this] {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += ui::ScreenText(row) + "\n";
      if (screen != last_) shown_ += screen;
      last_ = screen;
      if (watch_) watch_();
    });
  }
  void TearDown() override {
    ui::SetIdleHook(nullptr);
    ui::MessageEcho = nullptr;
    unsetenv("TROVAM_TEST_FAULTS");
    ArjDriveTest::TearDown();
  }
  // C, D, Z and the floppy A (with an image when `image` names one) .
  void MapDrives(const std::string& image) {
    const std::string table = "C=" + Host("c") + ";D=" + Host("d") + ";A=" + Host("a") +
                              (image.empty() ? "" : "," + Host(image)) + ";Z=/";
    setenv("TROVAM_DRIVES", table.c_str(), 1);
    dos::InitDrives();
    ASSERT_EQ(dos::ChangeDrive('C'), 0);
  }
  // A stand-in program in the package that logs its arguments and runs `body`.
  void StandIn(const std::string& name, const std::string& body) {
    MakeFile("c/pkg/" + name, "#!/bin/sh\necho \"$@\" >>'" + Host(name + ".log") + "'\n" + body);
    chmod(Host("c/pkg/" + name).c_str(), 0755);
  }
  bool Shown(std::string_view cp437) const { return shown_.find(cp437) != std::string::npos; }
  std::string Log(const std::string& name) const { return Exists(Host(name + ".log")) ? ReadFile(Host(name + ".log")) : ""; }
  // The forecast's table as it stands when the last key is awaited: rows 12 and 17-20 (row 11,
  // the drive's figures, goes to capacityLine_).
  std::string ForecastTable(const std::string& keys) {
    std::string table;
    watch_ = [&] {
      if (ui::ScreenText(14).find("Kompressionsrate") == std::string::npos) return;
      capacityLine_ = ui::ScreenText(11, 5, 73);
      table = ui::ScreenText(12, 5, 73);
      for (int row = 17; row <= 20; ++row) table += "|" + ui::ScreenText(row, 14, 2) + ":" + ui::ScreenText(row, 32, 45);
      table = Squeezed(table);
    };
    ui::HeadlessPushKeys(keys);
    shell::backup::DiskCountForecast();
    watch_ = nullptr;
    return table;
  }

  // Trailing blanks of each part left out.
  static std::string Squeezed(const std::string& table) {
    std::string out, part;
    for (const char c : table + "|") {
      if (c != '|') {
        part += c;
        continue;
      }
      out += (out.empty() ? "" : "|") + text::Strip(part, text::StripMode::Trailing);
      part.clear();
    }
    return out;
  }

  std::string shown_, last_, capacityLine_, messages_;
  std::function<void()> watch_;
};

TEST_F(BackupScreenTest, ForecastOfADriveWith10000KbInUse) {
  setenv("TROVAM_TEST_FAULTS", "size.C=20480000;free.C=10240000", 1);
  std::string header;
  unsigned char headerAttr = 0;
  watch_ = [&] {
    if (ui::ScreenText(14).find("Kompressionsrate") == std::string::npos) return;
    header = ui::ScreenText(14, 3, 75) + "|" + ui::ScreenText(15, 3, 75);
    headerAttr = ui::ReadScreenAttr(3, 14);
  };
  ui::HeadlessPushKeys("C\x1b ");
  shell::backup::DiskCountForecast();
  watch_ = nullptr;
  EXPECT_TRUE(Shown(text::PadCentre("Grobe Prognose über die benötigte Diskettenzahl  "_dos, 75)));
  EXPECT_TRUE(Shown(" C  D  Z "));
  EXPECT_EQ(header, " Angen. Kompressionsrate   Benötigte Diskettenzahl bei den Formaten        |"_dos
                    "          in %                 360k      720k     1200k     1440k          ");
  EXPECT_EQ(headerAttr, ui::MakeAttr(0, 7));
  EXPECT_EQ(ForecastTable("C\x1b "),
            "Davon sind zu archivieren: 10240000 Bytes ( = 10000 kB).| 0:28     14     8     7|"
            "30:20     10     6     5|50:14     7     4     4|70:8     4     3     2");
  EXPECT_EQ(text::Strip(capacityLine_, text::StripMode::Trailing),
            "Kapazität von C:  20000 kBytes,  belegt: 10000 kB,  frei: 10000 kB."_dos);
}

TEST_F(BackupScreenTest, ForecastOfAnEmptyDriveAndOfAFloppyCurrentDrive) {
  setenv("TROVAM_TEST_FAULTS", "size.C=20480000;free.C=20480000", 1);
  EXPECT_EQ(ForecastTable("C\r "),
            "Davon sind zu archivieren: 0 Bytes ( = 0 kB).| 0:0     0     0     0|30:0     0     0     0|"
            "50:0     0     0     0|70:0     0     0     0");
  EXPECT_EQ(text::Strip(capacityLine_, text::StripMode::Trailing),
            "Kapazität von C:  20000 kBytes,  belegt: 0 kB,  frei: 20000 kB."_dos);
  // Enter on floppy drive A takes C.
  ASSERT_EQ(dos::ChangeDrive('A'), 0);
  ForecastTable("\r\r ");
  EXPECT_EQ(capacityLine_.substr(0, 16), "Kapazität von C:"_dos);
}

TEST_F(BackupScreenTest, ForecastOfALargeDriveCountsInALargerUnit) {
  // The drive's figures in kB would run past the window's frame: the line takes a unit in which
  // every number stays whole and fits.
  const struct {
    const char* faults;
    std::string line;
  } cases[] = {
      {"size.C=270553174016;free.C=75374419968",
       "Kapazität von C:  258019 MBytes,  belegt: 186136 MB,  frei: 71882 MB."_dos},
      {"size.C=281474976710656;free.C=140737488355328",
       "Kapazität von C:  262144 GBytes,  belegt: 131072 GB,  frei: 131072 GB."_dos},
  };
  for (const auto& c : cases) {
    setenv("TROVAM_TEST_FAULTS", c.faults, 1);
    ForecastTable("C\x1b ");
    EXPECT_EQ(text::Strip(capacityLine_, text::StripMode::Trailing), c.line) << c.faults;
  }
}

TEST_F(BackupScreenTest, ForecastOfFileTypesAsksTheFinder) {
  // finde's total of 100 KB of *.DOC files lies in GROESSE.DAT of the temporary directory.
  StandIn("finde", "printf '\\000\\220\\001\\000' >'" + Host("c/tmp/GROESSE.DAT") + "'\nexit 255\n");
  EXPECT_EQ(ForecastTable("C*.DOC\r  "),
            "Davon sind zu archivieren: 102400 Bytes ( = 100 kB).| 0:1     1     1     1|30:1     1     1     1|"
            "50:1     1     1     1|70:1     1     1     1");
  EXPECT_EQ(Log("finde"), "C:*.DOC /#/G\n");
  EXPECT_FALSE(Exists(Host("c/tmp/GROESSE.DAT")));
  EXPECT_NE(messages_.find("Scanne Laufwerk! Bitte warten ..."), std::string::npos);
  // Without GROESSE.DAT the exit code counts, in megabytes.
  StandIn("finde", "exit 3\n");
  EXPECT_EQ(ForecastTable("D*.DBF *.DOC\r  ").substr(0, 56), "Davon sind zu archivieren: 3145728 Bytes ( = 3072 kB).| ");
  EXPECT_EQ(Log("finde"), "C:*.DOC /#/G\nD:*.DBF *.DOC /#/G\n");
}

TEST_F(BackupScreenTest, ForecastWithoutFinderOrHardDisk) {
  ForecastTable("C*.DOC\r ");
  EXPECT_TRUE(Shown("Datei FINDE.EXE nicht gefunden"));
  EXPECT_FALSE(Shown("Kompressionsrate"));
  // A path is refused in the types field.
  shown_.clear();
  ForecastTable("CC:\\X\\*.DOC\r \x1b ");
  EXPECT_TRUE(Shown("  Pfadnamen sind nicht erlaubt !  "));
  setenv("TROVAM_DRIVES", ("A=" + Host("a")).c_str(), 1);
  dos::InitDrives();
  shown_.clear();
  ForecastTable(" ");
  EXPECT_TRUE(Shown(" Bedaure ! Diese Funktion ist nur auf einem Festplattensystem verfügbar. "_dos));
}

// The mode window: the texts at their places, the key letters and the letters of their words
// light red.
TEST_F(BackupScreenTest, RestoreModeWindowPaintsItsKeyLetters) {
  MakeFile("d/NAME.000", "not really a volume");
  std::vector<std::pair<char, int>> painted;
  std::string firstMode;
  watch_ = [&] {
    if (ui::ScreenText(12).find("Restore-Modus") == std::string::npos || !painted.empty()) return;
    firstMode = ui::ScreenText(14, 14, 43);
    for (const auto& [col, row] : {std::pair{16, 14}, {16, 15}, {16, 16}, {44, 14}, {23, 15}, {55, 16}, {17, 14}, {45, 14}})
      painted.emplace_back(ui::ReadScreenChar(col, row), ui::ForegroundOf(ui::ReadScreenAttr(col, row)));
  };
  ui::HeadlessPushKeys("D\rNAME\r\x1b");
  shell::backup::Restore();
  watch_ = nullptr;
  EXPECT_TRUE(Shown(text::PadCentre(" ■■■ Restore ■■■ "_dos, 49)));
  EXPECT_TRUE(Shown("Quellaufwerk ? ([Enter] = A:)"));
  EXPECT_EQ(firstMode, " [Ü] Alle vorhandenen Dateien überschreiben"_dos);
  EXPECT_TRUE(Shown("Jede andere Taste restauriert nur nichtexistente Dateien."));
  ASSERT_EQ(painted.size(), 8u);
  const std::pair<char, int> expected[] = {{'\x9a', kLightRed}, {'N', kLightRed}, {'F', kLightRed}, {'\x81', kLightRed},
                                           {'n', kLightRed},    {'f', kLightRed}, {']', 15},        {'b', 15}};
  for (std::size_t i = 0; i < painted.size(); ++i) EXPECT_EQ(painted[i], expected[i]) << i;
  EXPECT_EQ(config::Session.ArchiveName, "C:\\ARC\\TEST");  // put back
}

// B on a machine with one floppy drive is drive A, in the messages too.
TEST_F(BackupScreenTest, DriveBOfASingleFloppyDriveIsA) {
  ui::HeadlessPushKeys("B\x1b");
  shell::backup::Restore();
  EXPECT_NE(messages_.find("Bitte erste Backup-Diskette in Laufwerk A: legen"), std::string::npos) << messages_;
}

// With formatting the volume batch file stands in the temporary directory while the questions
// go on; Esc at the password leaves neither the file nor a formatted disk behind.
TEST_F(BackupScreenTest, VolumeBatchFileLivesOnlyWhileTheBackupDoes) {
  MakeFile("a.img", std::string(1474560, '\0'));
  MapDrives("a.img");
  StandIn("spb", "");
  config::Session.PasswordMode = true;
  std::string batch;
  watch_ = [&] {
    if (ui::ScreenText(15).find("Paßwort"_dos) != std::string::npos && Exists(Host("c/tmp/ARJSPB.BAT")))
      batch = ReadFile(Host("c/tmp/ARJSPB.BAT"));
  };
  //        size  drive format density all split name  index  password
  ui::HeadlessPushKeys("N\rJHAJ\r \x1b");
  shell::backup::Backup();
  watch_ = nullptr;
  EXPECT_EQ(batch, "@ECHO OFF\r\nCLS\r\nECHO.\r\nECHO" + text::PadCentre("■■■■■■  Bitte warten, Diskette wird gelöscht... ■■■■■■■"_dos, 80) +
                       "\r\nECHO.\r\nC:\\PKG\\SPB.EXE A   P D\r\nCLS\r\n");
  EXPECT_FALSE(Exists(Host("c/tmp/ARJSPB.BAT")));
  EXPECT_EQ(Log("spb"), "");
}

// A backup of a selection made on another drive runs in the selection's directory, on its
// drive, and leaves both drives' directories as they were.
TEST_F(BackupScreenTest, BackupOfASelectionOnAnotherDriveRunsThere) {
  MakeFile("a.img", std::string(1474560, '\0'));
  MapDrives("a.img");
  StandIn("spb", "");
  MakeDir("d/SEL");
  config::Session.PasswordMode = true;
  config::Session.SelectionDir = "D:\\SEL";
  std::string during;
  watch_ = [&] {
    if (ui::ScreenText(15).find("Paßwort"_dos) != std::string::npos) during = dos::GetCurrentDir();
  };
  ui::HeadlessPushKeys("N\rJHAJ\r \x1b");
  shell::backup::Backup();
  watch_ = nullptr;
  EXPECT_EQ(during, "D:\\SEL");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(dos::GetCurrentDir('D'), "D:\\");
}

}  // namespace
