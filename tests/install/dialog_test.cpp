// The installer's screens and dialog, headless: the main window's cells, the refused target,
// the questions about an earlier installation, and going round again after "N".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dos/dos_fixture.h"
#include "dos/drives.h"
#include "install/boxes.h"
#include "install/installer.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using namespace text::literals;

class InstallDialog : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    ui::InitScreen(ui::BackendKind::Headless);
    install::SetFieldSettings();
    // Every screen a key is read on, to find the boxes afterwards.
    ui::SetKeyHook([this](ui::Key&) {
      std::string screen;
      for (int row = 1; row <= 25; ++row) screen += ui::ScreenText(row) + "\n";
      screens_.push_back(screen);
    });
    MakeDir("c/PKG");
    run_ = install::NewRun("C:\\PKG", Host("c/PKG/instro"));
  }
  void TearDown() override {
    ui::SetKeyHook(nullptr);
    ui::DoneScreen();
    DosDrivesTest::TearDown();
  }

  bool Shown(std::string_view text) const {
    for (const std::string& screen : screens_)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }

  static void ExpectCells(int col, int row, std::string_view text, int fg, int bg) {
    EXPECT_EQ(ui::ScreenText(row, col, static_cast<int>(text.size())), text) << "row " << row;
    EXPECT_EQ(ui::ReadScreenAttr(col, row), ui::MakeAttr(fg, bg)) << "row " << row;
  }

  install::InstallRun run_;
  std::vector<std::string> screens_;
};

TEST_F(InstallDialog, MainWindowAndTheFirstField) {
  install::OpenMainWindow();
  ui::HeadlessPushKey(ui::KeyF10, true);
  EXPECT_FALSE(install::RunDialog(run_));
  ExpectCells(21, 1, " Trovamat 2.24  Installationsprogramm ", ui::PalBlue, 7);
  ExpectCells(3, 2, "  Zum Editieren der Vorgaben benutzen Sie bitte die Cursortasten, [BkSpc],  ", ui::PalBlue,
              ui::PalGreen);
  ExpectCells(3, 4, "  [F10] bricht jederzeit das Programm ab.", ui::PalBlue, ui::PalGreen);
  ExpectCells(3, 6, " In welchem Verzeichnis soll der Trovamat installiert werden ? ", 0, ui::PalGreen);
  ExpectCells(3, 8, " » "_dos, ui::PalBlue, 7);
  ExpectCells(6, 8, "C:\\TRVDIR", 0, 7);
  EXPECT_EQ(ui::ReadScreenAttr(1, 2), ui::MakeAttr(15, ui::PalBlue)) << "frame";
}

TEST_F(InstallDialog, EarlierInstallationIsReadAgainAfterN) {
  MakeDir("c/TRV");
  MakeFile("c/TRV/TROVAM.CNF", "ARCHIVE=C:\\OLDARC\r\nSTARC=ALT\r\n");
  for (const char* name : {"TROVAM.ROU", "TROVAM.COL", "TROVAM.DEF"}) MakeFile("c/TRV/" + std::string(name));
  ui::HeadlessPushKeys("C:\\PKG\r");    // the package directory is refused
  ui::HeadlessPushKeys("x");
  ui::HeadlessPushKeys("C:\\TRV\r");    // replace the routines, keep the colours
  ui::HeadlessPushKeys("jn");
  ui::HeadlessPushKeys("\r\r\r\r\r");   // lister, editor, scanner, printer, archive directory
  ui::HeadlessPushKeys("NEU\r\r");      // standard archive and files
  ui::HeadlessPushKeys("n");            // not okay: round again
  ui::HeadlessPushKeys("\r");
  ui::HeadlessPushKeys("nj");           // now the other way round
  ui::HeadlessPushKeys("\r\r\r\r\r\r\r");
  ui::HeadlessPushKeys("j");
  install::OpenMainWindow();
  ASSERT_TRUE(install::RunDialog(run_));
  EXPECT_TRUE(Shown(" Das Zielverzeichnis muß vom Startverzeichnis unterschiedlich sein ! "_dos));
  EXPECT_TRUE(Shown("Bitte geben Sie einen anderen Pfad ein."));
  EXPECT_TRUE(Shown("  Datei TROVAM.ROU überschreiben ? [J/N]  "_dos));
  EXPECT_TRUE(Shown("  Datei TROVAM.COL überschreiben ? [J/N]  "_dos));
  EXPECT_TRUE(Shown("  Alle Angaben okay ? [J/N]  "));
  EXPECT_EQ(run_.TargetDir, "C:\\TRV");
  EXPECT_EQ(run_.Settings.Starc, "ALT") << "the file's value replaces what was typed";
  EXPECT_EQ(run_.Settings.Archive, "C:\\OLDARC");
  EXPECT_EQ(run_.Settings.Lister, "C:\\TRV\\LIST.COM");
  EXPECT_EQ(run_.Settings.Printer, "LPT1");
  EXPECT_FALSE(run_.ReplaceRou);
  EXPECT_TRUE(run_.ReplaceCol);
  EXPECT_TRUE(Exists(Host("c/TRV/TROVDEF.OLD")));
  EXPECT_TRUE(Exists(Host("c/OLDARC")));
}

TEST_F(InstallDialog, DirectoryThatCannotBeMadeIsReported) {
  MakeFile("c/FILE");
  ui::HeadlessPushKey(' ');
  EXPECT_FALSE(install::EnsureDirectory("C:\\FILE", false));
  EXPECT_TRUE(Shown("Das angebene Programmverzeichnis"));
  EXPECT_TRUE(Shown(" C:\\FILE "));
  EXPECT_TRUE(Shown("Möglicherweise existiert bereits eine Datei diesen Namens."_dos));
  EXPECT_TRUE(Shown(" Bitte Taste drücken ... "_dos));
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_TRUE(install::EnsureDirectory("C:\\NEW\\DEEP", true));
  EXPECT_TRUE(Exists(Host("c/NEW/DEEP")));
}

TEST_F(InstallDialog, EndingTheDialogLeavesNoDirectoryItMade) {
  // The target below an existing directory, then F10 in the lister's field: the levels the
  // dialog made go again, the one that was there stays.
  MakeDir("c/OLD");
  ui::HeadlessPushKeys("\xa0" "C:\\OLD\\NEW\\DEEP\r");
  ui::HeadlessPushKey(ui::KeyF10, true);
  EXPECT_EQ(install::RunInstaller(run_), 0);
  EXPECT_TRUE(Exists(Host("c/OLD")));
  EXPECT_FALSE(Exists(Host("c/OLD/NEW")));
  // A directory that is no longer empty stays.
  run_.MadeDirs = {"C:\\OLD\\KEPT"};
  MakeDir("c/OLD/KEPT");
  MakeFile("c/OLD/KEPT/FILE");
  install::RemoveMadeDirs(run_, false);
  EXPECT_TRUE(Exists(Host("c/OLD/KEPT/FILE")));
}

TEST_F(InstallDialog, NoAtTheLastQuestionLeavesNoDirectoryItMade) {
  // Esc at "Alle Angaben okay ?", after the archive directory was made as well.
  ui::HeadlessPushKeys("\xa0" "C:\\ZIEL\r\r\r\r\r");
  ui::HeadlessPushKeys("\xa0" "C:\\ARC\\NEU\r\r\r\x1b");
  EXPECT_EQ(install::RunInstaller(run_), 0);
  EXPECT_TRUE(Shown("  Alle Angaben okay ? [J/N]  "));
  EXPECT_FALSE(Exists(Host("c/ZIEL")));
  EXPECT_FALSE(Exists(Host("c/ARC")));
}

TEST_F(InstallDialog, AnInstallationKeepsItsOwnDirectoriesOnly) {
  // A first round made C:\ERST, the user then chose C:\ZWEIT: only that one and the archive stay.
  install::InstallRun run = run_;
  run.MadeDirs = {"C:\\ERST", "C:\\ZWEIT", "C:\\ARC"};
  for (const char* dir : {"c/ERST", "c/ZWEIT", "c/ARC"}) MakeDir(dir);
  run.TargetDir = "C:\\ZWEIT";
  run.Settings.Archive = "C:\\ARC";
  install::RemoveMadeDirs(run, true);
  EXPECT_FALSE(Exists(Host("c/ERST")));
  EXPECT_TRUE(Exists(Host("c/ZWEIT")));
  EXPECT_TRUE(Exists(Host("c/ARC")));
}

TEST_F(InstallDialog, EnvironmentSpaceWindowNamesTheFigures) {
  ui::HeadlessPushKey(' ');
  install::ReportEnvSpace(120, 0, 170);
  EXPECT_TRUE(Shown("Es ist nicht genug Platz im Environment für die Umgebungsvariablen."_dos));
  EXPECT_TRUE(Shown("Es werden 170 Bytes benötigt+ aber nur 0 Bytes sind frei."_dos));
  EXPECT_TRUE(Shown(" /P /E:170\""));
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(InstallDialog, InstallationOfThePackageManagerIsNotMoved) {
  setenv("TROVAM_DRIVES", ("C=" + Host("c") + ";U=/usr").c_str(), 1);
  dos::InitDrives();
  run_.PackageDir = "U:\\LIB";
  ui::HeadlessPushKey(' ');
  EXPECT_EQ(install::RunInstaller(run_), 0);
  EXPECT_TRUE(Shown("  Der Trovamat wurde über die Paketverwaltung installiert.  "_dos));
  EXPECT_TRUE(Shown("  INSTRO verschiebt aus diesem Verzeichnis keine Dateien:  "_dos));
  EXPECT_FALSE(Shown("Installationsprogramm")) << "no dialog";
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

}  // namespace
