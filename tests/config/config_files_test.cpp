// TROVAM.CNF and TROVAM.COL on disk, the colour editor and its picker, driven headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/colour_editor.h"
#include "config/colours.h"
#include "config/main_config.h"
#include "config/settings_dialog.h"
#include "dos/dos_fixture.h"
#include "config/session.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using config::Session;

// Fixture for the tests that touch files or drive dialogs. The dialogs run inside the test's own
// call and take their keys from a queue, so each test pushes its whole conversation first, in the
// order the questions come, and then calls the dialog.
class ConfigSettingsFilesTest : public DosDrivesTest {
 protected:
  // The base class goes first, as the rest builds on its drives. Session is a global that outlives
  // a test, so it is replaced as a whole before ProgramDir and TempDir are set; the other way
  // round the reset would wipe both paths.
  void SetUp() override {
    DosDrivesTest::SetUp();
    ui::InitScreen(ui::BackendKind::Headless);
    ui::ResetInputSettings();
    Session = config::SessionSettings{};
    Session.ProgramDir = "C:\\";
    Session.TempDir = "C:\\";
    config::InitColours(true);
    config::ApplyArjSwHook = [this] { ++applyCalls_; };
  }
  void TearDown() override {
    // The hook holds this fixture's address. Left in place, a later read of a configuration would
    // count into an object that no longer exists.
    config::ApplyArjSwHook = {};
    DosDrivesTest::TearDown();
  }
  static void Ext(ui::Key k) { ui::HeadlessPushKey(k, true); }
  static void Plain(ui::Key k) { ui::HeadlessPushKey(k, false); }

  // Counts the calls of ApplyArjSwHook, which is how the tests tell whether a read or a dialog got
  // as far as the ARJ switches.
  int applyCalls_ = 0;
};

TEST_F(ConfigSettingsFilesTest, ReadsAFileAndCallsApplyArjSw) {
  // ARCHIVE and STARC come together in one value: C:\ARC and SICHER give the ArchiveName
  // C:\ARC\SICHER. The last key and its value are in lower case on purpose, as both must be
  // accepted that way.
  MakeFile("c/TROVAM.CNF", "ARCHIVE=C:\\ARC\r\nSTARC=SICHER\r\nVARIABLE=-jm\r\nautomatisches sichern=ja\r\n");
  config::FindConfigFiles();
  EXPECT_EQ(Session.MainConfigPath, "C:\\TROVAM.CNF");
  EXPECT_TRUE(config::ReadMainConfig(false));
  EXPECT_EQ(Session.ArchiveName, "C:\\ARC\\SICHER");
  EXPECT_TRUE(Session.AutoSave);
  EXPECT_EQ(Session.ArjSwValue, "-jm");
  EXPECT_EQ(applyCalls_, 1);
}

// A file named by ACNF, AROU or ACOL is kept by its full DOS name: a later change of directory
// must not send a save elsewhere.
TEST_F(ConfigSettingsFilesTest, FilesNamedInTheEnvironmentGetTheirFullName) {
  MakeDir("c/SUB");
  MakeFile("c/SUB/MEINE.CNF", "STFILES=*.TXT\r\n");
  MakeFile("c/SUB/MEINE.ROU");
  // 38 bytes make a full colour file: 19 colours of two bytes each.
  MakeFile("c/SUB/MEINE.COL", std::string(38, '\x17'));
  const struct {
    const char* variable;
    std::string value;
    std::string* path;
  } cases[] = {{"ACNF", "sub\\meine.cnf", &Session.MainConfigPath},
               {"AROU", "C:sub\\meine.rou", &Session.RoutineConfigPath},
               {"ACOL", Host("c/SUB/MEINE.COL"), &Session.ColourConfigPath}};
  // All three variables are set before the single search, in three forms: relative, relative with
  // a drive, and a host path. The environment belongs to the whole process, so the loop below
  // removes each variable again, or later tests would find these files.
  for (const auto& c : cases) setenv(c.variable, c.value.c_str(), 1);
  config::FindConfigFiles();
  for (const auto& c : cases) {
    // Skipping the A of the variable's name leaves the extension: ACNF gives CNF, so
    // C:\SUB\MEINE.CNF is expected.
    EXPECT_EQ(*c.path, "C:\\SUB\\MEINE." + std::string(c.variable + 1)) << c.variable;
    unsetenv(c.variable);
  }
}

TEST_F(ConfigSettingsFilesTest, AFileSavedInUtf8KeepsItsUmlauts) {
  // The literals are split because a hex escape takes every hex digit that follows: without the
  // break, the B of BUNG would join \x9C. In the result the UTF-8 pair C3 9C has become the CP437
  // byte 9A, and C3 9F has become E1. The lines end in a bare LF here, which must be read as well.
  MakeFile("c/TROVAM.CNF", "STQUELL=C:\\\xC3\x9C" "BUNG\nSTARC=GR\xC3\x9C\xC3\x9F" "E\n");
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  EXPECT_TRUE(config::ReadMainConfig(false));
  EXPECT_EQ(Session.SourcePath, "C:\\\x9A" "BUNG");
  EXPECT_EQ(Session.ArchiveName, "GR\x9A\xE1" "E");
}

// A missing file still leaves a usable session: the defaults are filled in, with the lister under
// ProgramDir, although the result is false.
TEST_F(ConfigSettingsFilesTest, MissingFileGivesDefaultsWithoutApplyArjSw) {
  Session.MainConfigPath = "C:\\FEHLT.CNF";
  EXPECT_FALSE(config::ReadMainConfig(false));
  EXPECT_EQ(Session.ArchiveName, "NAMENLOS");
  EXPECT_EQ(Session.ListerPath, "C:\\LIST.COM");
  EXPECT_EQ(applyCalls_, 0);
  EXPECT_NE(ui::ScreenText(12).find("Konfigurationsdatei nicht gefunden!"), std::string::npos);
}

TEST_F(ConfigSettingsFilesTest, WritesTheFormattedTextAndRefusesOverlongPaths) {
  config::SetMainConfigDefaults(Session);
  Session.MainConfigPath = "C:\\NEU.CNF";
  ASSERT_TRUE(config::WriteMainConfig());
  EXPECT_EQ(ReadFile(Host("c/NEU.CNF")), config::FormatMainConfig(Session));
  EXPECT_EQ(ui::OpenWindowCount(), 0);

  // A path of 93 characters. The write must fail without putting any of it into the file saved a
  // moment ago.
  Session.ArchiveDir = "C:\\" + std::string(90, 'X');
  Plain(ui::KeyEnter);  // the message
  EXPECT_FALSE(config::WriteMainConfig());
  EXPECT_EQ(ReadFile(Host("c/NEU.CNF")).find("XXXX"), std::string::npos);
}

TEST_F(ConfigSettingsFilesTest, SavingKeepsAValueTheReaderRefused) {
  const std::string longDir = "ARCHIVE=C:\\" + std::string(85, 'L');
  MakeFile("c/TROVAM.CNF", longDir + "\r\nEDITOR=C:\\ED.EXE\r\n");
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  Plain(ui::KeyEnter);  // the message about the refused value
  ASSERT_TRUE(config::ReadMainConfig(false));
  ASSERT_TRUE(config::WriteMainConfig());  // the save at the end
  const std::string saved = ReadFile(Host("c/TROVAM.CNF"));
  // The value of 88 characters was refused, yet its line must survive the save. The line ends on
  // both sides of the searched text prove that it stands as a line of its own, unshortened.
  EXPECT_NE(saved.find("\r\n" + longDir + "\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nEDITOR=C:\\ED.EXE\r\n"), std::string::npos);
}

TEST_F(ConfigSettingsFilesTest, AValueWithALineEndIsNotWrittenChanged) {
  config::SetMainConfigDefaults(Session);
  Session.MainConfigPath = "C:\\NEU.CNF";
  MakeFile("c/NEU.CNF", "STFILES=*.ALT\r\n");
  // Written as it is, this value would come back as two lines, STFILES=*.TXT and a stray *.DOC.
  // The save is refused as a whole, so the old file keeps its content.
  Session.FileSpec = "*.TXT\r*.DOC";
  Plain(ui::KeyEnter);  // the message
  EXPECT_FALSE(config::WriteMainConfig());
  EXPECT_EQ(ReadFile(Host("c/NEU.CNF")), "STFILES=*.ALT\r\n");
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);  // the message was shown and answered
}

TEST_F(ConfigSettingsFilesTest, ColourFileRoundTripAndShortFile) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  // This colour is the last of the 19, so its pair lies at offsets 36 and 37, the end of the file.
  config::Colours.DirBarColour = {0x8E, 5};
  ASSERT_TRUE(config::WriteColourFile());
  const std::string bytes = ReadFile(Host("c/TROVAM.COL"));
  ASSERT_EQ(bytes.size(), 38u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[36]), 0x8E);
  EXPECT_EQ(bytes[37], 5);
  // Back to the defaults in between, so that the value checked below can only have come from the
  // file.
  config::Colours = config::DefaultColours(true);
  ASSERT_TRUE(config::ReadColourFile(false));
  EXPECT_TRUE(config::ColourFileLoaded);
  EXPECT_EQ(config::Colours.DirBarColour, (config::ColourPair{0x8E, 5}));
  EXPECT_EQ(ui::FileWindowDefaults.BarFg, 0x8E);  // handed to the file window

  // Five bytes instead of 38: the file is refused as a whole, and no colour is taken from its
  // beginning.
  MakeFile("c/KURZ.COL", "short");
  Session.ColourConfigPath = "C:\\KURZ.COL";
  EXPECT_FALSE(config::ReadColourFile(false));
  EXPECT_FALSE(config::ColourFileLoaded);
  EXPECT_EQ(config::Colours.DirBarColour, (config::ColourPair{0x8E, 5}));  // the colours in force stay
}

TEST_F(ConfigSettingsFilesTest, EditorChoosing8FhForTheFirstEntryWritesIt) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  // Attribute 07h to 8Fh: eight rows down, then the last column.
  for (int i = 0; i < 8; ++i) Ext(ui::KeyDown);
  // Eight rows of 10h lead from 07h to 87h, and End goes to the last column, 8Fh or 143. The file
  // holds that attribute undivided in the first byte of the pair, with 0 in the second.
  Ext(ui::KeyEnd);
  Plain(ui::KeyEnter);
  // Esc leaves an entry as it was. Eighteen of them pass the other entries, which is why
  // everything from byte 2 on must equal the defaults.
  for (int i = 1; i < 19; ++i) Plain(ui::KeyEsc);
  Plain('J');
  Plain(ui::KeyEnter);  // keep the file name
  config::ColourEditor();
  const std::string bytes = ReadFile(Host("c/TROVAM.COL"));
  ASSERT_EQ(bytes.size(), 38u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 143);
  EXPECT_EQ(bytes[1], 0);
  const config::ColourFileBytes defaults = config::ColoursToBytes(config::DefaultColours(true));
  EXPECT_EQ(bytes.substr(2), std::string(defaults.begin() + 2, defaults.end()));
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

// F10 skips the remaining entries but not the question about saving, and the file then written is
// still a complete one of 38 bytes.
TEST_F(ConfigSettingsFilesTest, F10OnTheFirstEntryStillAsks) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  Ext(ui::KeyF10);
  Plain('J');
  Plain(ui::KeyEnter);
  config::ColourEditor();
  EXPECT_EQ(ReadFile(Host("c/TROVAM.COL")).size(), 38u);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(ConfigSettingsFilesTest, AskConfigFileNameRenamesInTheSameDirectory) {
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  // Neither directory nor extension is typed: the directory stays that of the current path, the
  // extension comes from the argument, and the name is turned to upper case.
  ui::HeadlessPushKeys("privat\r");
  EXPECT_EQ(config::AskConfigFileName(".CNF"), ui::KeyEnter);
  EXPECT_EQ(Session.MainConfigPath, "C:\\PRIVAT.CNF");
  Plain(ui::KeyEsc);
  config::AskConfigFileName(".CNF");
  EXPECT_EQ(Session.MainConfigPath, "C:\\PRIVAT.CNF");
}

TEST_F(ConfigSettingsFilesTest, SettingsDialogThroughAllTenFieldsAndSaving) {
  // SetUp has reset the input settings, so a test that drives the settings dialog names the keys
  // that end a field itself.
  ui::InputSettings.ExitKeys = ui::KeySetOf({13, 27, 133, 141, 173, 196});
  config::SetMainConfigDefaults(Session);
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  // 99 characters in all, 29 more than the field shows. Enter without an edit must not replace the
  // value by its visible part.
  const std::string longSpec = std::string(60, 'A') + ".TXT " + std::string(30, 'B') + ".DOC";
  Session.FileSpec = longSpec;         // longer than the field of 70
  Plain(ui::KeyEnter);                 // 1 archive directory C:\ as it is
  ui::HeadlessPushKeys("lpt3\r");      // 2 printer
  for (int i = 3; i <= 9; ++i) Plain(ui::KeyEnter);
  ui::HeadlessPushKeys("2.4\r");       // 10 ARJ version
  Plain('J');                          // save at the end of the program
  Plain('j');                          // save now
  Plain(ui::KeyEnter);                 // under the same name
  config::SettingsDialog();
  EXPECT_EQ(Session.PrinterName, "LPT3");
  // Ports count from zero, so LPT3 is port 2.
  EXPECT_EQ(Session.PrinterPort, 2);
  EXPECT_EQ(Session.ConfiguredPrinterName, "LPT3");
  EXPECT_EQ(Session.ArjVersion, "2.4");
  EXPECT_TRUE(Session.ArjVersion24);
  EXPECT_TRUE(Session.AutoSave);
  EXPECT_EQ(Session.FileSpec, longSpec);  // kept whole, not cut to the field
  EXPECT_EQ(applyCalls_, 1);  // after the ARJ_SW field
  const std::string written = ReadFile(Host("c/TROVAM.CNF"));
  EXPECT_NE(written.find("DRUCKER=LPT3\r\n"), std::string::npos);
  EXPECT_NE(written.find("AUTOMATISCHES SICHERN=JA\r\n"), std::string::npos);
  EXPECT_NE(written.find("VERSION=2.4\r\n"), std::string::npos);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_FALSE(ui::AbortAll);
}

TEST_F(ConfigSettingsFilesTest, SettingsDialogF10SkipsTheRestButStillAsks) {
  ui::InputSettings.ExitKeys = ui::KeySetOf({13, 27, 133, 141, 173, 196});
  config::SetMainConfigDefaults(Session);
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  Ext(ui::KeyF10);  // in the first field
  // One answer is enough, as F10 drops the question about saving at the end of the program. Were
  // it still asked, it would take this key; the empty queue and AutoSave staying false are checked
  // for that reason.
  Plain('N');       // do not save now
  config::SettingsDialog();
  EXPECT_FALSE(Session.AutoSave);  // the end-of-program question was not asked
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
  EXPECT_FALSE(Exists(Host("c/TROVAM.CNF")));
  EXPECT_EQ(applyCalls_, 0);
}

// The archive field keeps the name without extension: a typed MEIN.ARJ is the archive MEIN.ARJ,
// and what is written (STARC=MEIN) is what the session uses.
TEST_F(ConfigSettingsFilesTest, SettingsDialogArchiveNameTypedWithExtension) {
  ui::InputSettings.ExitKeys = ui::KeySetOf({13, 27, 133, 141, 173, 196});
  config::SetMainConfigDefaults(Session);
  Session.ArchiveDir = "C:\\";
  for (int i = 1; i <= 3; ++i) Plain(ui::KeyEnter);
  ui::HeadlessPushKeys("mein.arj\r");  // 4 archive name
  Ext(ui::KeyF10);                    // skip the rest
  Plain('N');                         // do not save now
  config::SettingsDialog();
  // The typed name is split: the extension goes to ArchiveExt, while ArchiveName gets the
  // directory and the bare name.
  EXPECT_EQ(Session.ArchiveName, "C:\\MEIN");
  EXPECT_EQ(Session.ArchiveExt, "ARJ");
}

TEST_F(ConfigSettingsFilesTest, ReadConfigMenuChoosesMainOrColourFile) {
  MakeFile("c/TROVAM.CNF", "STARC=AUSGEW\r\n");
  MakeFile("c/ANDERE.CNF", "STARC=ANDERS\r\n");
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  // "H", then the file window on C:\*.CNF: ANDERE.CNF is the first entry.
  Plain('h');
  Plain(ui::KeyEnter);
  config::ReadConfigMenu();
  EXPECT_EQ(Session.MainConfigPath, "C:\\ANDERE.CNF");
  EXPECT_EQ(Session.ArchiveName, "ANDERS");

  config::Colours.ListColour = {3, 3};
  ASSERT_TRUE(config::WriteColourFile());  // C:\TROVAM.COL
  // Cleared after the save, so that only reading the file back can restore the pair {3, 3}.
  config::Colours.ListColour = {0, 0};
  Plain('F');
  Plain(ui::KeyEnter);
  config::ReadConfigMenu();
  EXPECT_EQ(config::Colours.ListColour, (config::ColourPair{3, 3}));

  Plain('X');  // any other key does nothing
  config::ReadConfigMenu();
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
}

TEST(ConfigSettingsPickCursor, MovesAndWraps) {
  struct Case {
    int from;
    ui::Key key;
    int to;
  };
  // The cursor is an attribute on a grid of 16 by 16: the high digit is the row, the low digit the
  // column. Up from 07h wraps to F7h in the same column. Right from 1Fh stays in its row and gives
  // 10h, but the corners join: right from FFh gives 00h, and left from 00h gives FFh. PgUp and
  // PgDn go to the first and last row and keep the column, so 35h becomes 05h or F5h.
  const Case cases[] = {
      {0x07, ui::KeyUp, 0xF7},    {0xF7, ui::KeyDown, 0x07},  {0x1F, ui::KeyRight, 0x10},  // middle row wraps in it
      {0xFF, ui::KeyRight, 0x00}, {0x00, ui::KeyLeft, 0xFF},  {0x10, ui::KeyLeft, 0x1F},
      {0x35, ui::KeyHome, 0x30},  {0x35, ui::KeyEnd, 0x3F},   {0x35, ui::KeyPgUp, 0x05},
      {0x35, ui::KeyPgDn, 0xF5},  {0x35, ui::KeyMouseUp, 0x25}, {0x35, ui::KeyMouseRightward, 0x36},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config::MovePickCursor(static_cast<std::uint8_t>(c.from), c.key), c.to) << c.from << " " << int(c.key);
}

TEST(ConfigSettingsColourDefaults, MonochromeUsesItsPalette) {
  const config::ColourRoles mono = config::DefaultColours(false);
  EXPECT_EQ(mono.BackgroundColour, (config::ColourPair{0, 7}));
  EXPECT_EQ(mono.FileDisplayColour, (config::ColourPair{15, 0}));
  EXPECT_EQ(mono.DirBarColour, (config::ColourPair{0, 7}));
  const config::ColourRoles colour = config::DefaultColours(true);
  EXPECT_EQ(colour.BackgroundColour, (config::ColourPair{0, 5}));
  EXPECT_EQ(colour.StatusLinesColour, (config::ColourPair{1, 3}));
}

// The colour file in the package must match the built-in table byte for byte, so a change to
// DefaultColours needs a new TROVAM.COL too. A file that cannot be opened leaves the text empty
// and fails the comparison.
TEST(ConfigSettingsShippedColours, HoldTheDefaultTable) {
  std::ifstream in(std::string(TROVAM_PKG_DIR) + "/TROVAM.COL", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const config::ColourFileBytes defaults = config::ColoursToBytes(config::DefaultColours(true));
  EXPECT_EQ(text.str(), std::string(defaults.begin(), defaults.end()));
}

}  // namespace
