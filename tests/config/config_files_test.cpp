// TROVAM.CNF and TROVAM.COL on disk, the colour editor and its picker, driven headless.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/colour_editor.h"
#include "config/colours.h"
#include "config/main_config.h"
#include "dos/dos_fixture.h"
#include "shell/session.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using shell::Session;

class ConfigFilesTest : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    ui::InitScreen(ui::BackendKind::Headless);
    ui::ResetInputSettings();
    Session = shell::SessionSettings{};
    Session.ProgramDir = "C:\\";
    Session.TempDir = "C:\\";
    config::InitColours(true);
    config::ApplyArjSwHook = [this] { ++applyCalls_; };
  }
  void TearDown() override {
    config::ApplyArjSwHook = {};
    DosDrivesTest::TearDown();
  }
  static void Ext(ui::Key k) { ui::HeadlessPushKey(k, true); }
  static void Plain(ui::Key k) { ui::HeadlessPushKey(k, false); }

  int applyCalls_ = 0;
};

TEST_F(ConfigFilesTest, ReadsAFileAndCallsApplyArjSw) {
  MakeFile("c/TROVAM.CNF", "ARCHIVE=C:\\ARC\r\nSTARC=SICHER\r\nVARIABLE=-jm\r\nautomatisches sichern=ja\r\n");
  config::FindConfigFiles();
  EXPECT_EQ(Session.MainConfigPath, "C:\\TROVAM.CNF");
  EXPECT_TRUE(config::ReadMainConfig(false));
  EXPECT_EQ(Session.ArchiveName, "C:\\ARC\\SICHER");
  EXPECT_TRUE(Session.AutoSave);
  EXPECT_EQ(Session.ArjSwValue, "-jm");
  EXPECT_EQ(applyCalls_, 1);
}

TEST_F(ConfigFilesTest, MissingFileGivesDefaultsWithoutApplyArjSw) {
  Session.MainConfigPath = "C:\\FEHLT.CNF";
  EXPECT_FALSE(config::ReadMainConfig(false));
  EXPECT_EQ(Session.ArchiveName, "NAMENLOS");
  EXPECT_EQ(Session.ListerPath, "C:\\LIST.COM");
  EXPECT_EQ(applyCalls_, 0);
  EXPECT_NE(ui::ScreenText(12).find("Konfigurationsdatei nicht gefunden!"), std::string::npos);
}

TEST_F(ConfigFilesTest, WritesTheFormattedTextAndRefusesOverlongPaths) {
  config::SetMainConfigDefaults(Session);
  Session.MainConfigPath = "C:\\NEU.CNF";
  ASSERT_TRUE(config::WriteMainConfig());
  EXPECT_EQ(ReadFile(Host("c/NEU.CNF")), config::FormatMainConfig(Session));
  EXPECT_EQ(ui::OpenWindowCount(), 0);

  Session.ArchiveDir = "C:\\" + std::string(90, 'X');
  Plain(ui::KeyEnter);  // the message
  EXPECT_FALSE(config::WriteMainConfig());
  EXPECT_EQ(ReadFile(Host("c/NEU.CNF")).find("XXXX"), std::string::npos);
}

TEST_F(ConfigFilesTest, ColourFileRoundTripAndShortFile) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  config::Colours.DirBarColour = {0x8E, 5};
  ASSERT_TRUE(config::WriteColourFile());
  const std::string bytes = ReadFile(Host("c/TROVAM.COL"));
  ASSERT_EQ(bytes.size(), 38u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[36]), 0x8E);
  EXPECT_EQ(bytes[37], 5);
  config::Colours = config::DefaultColours(true);
  ASSERT_TRUE(config::ReadColourFile(false));
  EXPECT_TRUE(config::ColourFileLoaded);
  EXPECT_EQ(config::Colours.DirBarColour, (config::ColourPair{0x8E, 5}));
  EXPECT_EQ(ui::FileWindowDefaults.BarFg, 0x8E);  // handed to the file window

  MakeFile("c/KURZ.COL", "short");
  Session.ColourConfigPath = "C:\\KURZ.COL";
  EXPECT_FALSE(config::ReadColourFile(false));
  EXPECT_FALSE(config::ColourFileLoaded);
  EXPECT_EQ(config::Colours.DirBarColour, (config::ColourPair{0x8E, 5}));  // the colours in force stay
}

TEST_F(ConfigFilesTest, EditorChoosing8FhForTheFirstEntryWritesIt) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  // Attribute 07h to 8Fh: eight rows down, then the last column.
  for (int i = 0; i < 8; ++i) Ext(ui::KeyDown);
  Ext(ui::KeyEnd);
  Plain(ui::KeyEnter);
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

TEST_F(ConfigFilesTest, F10OnTheFirstEntryStillAsks) {
  Session.ColourConfigPath = "C:\\TROVAM.COL";
  Ext(ui::KeyF10);
  Plain('J');
  Plain(ui::KeyEnter);
  config::ColourEditor();
  EXPECT_EQ(ReadFile(Host("c/TROVAM.COL")).size(), 38u);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(ConfigFilesTest, AskConfigFileNameRenamesInTheSameDirectory) {
  Session.MainConfigPath = "C:\\TROVAM.CNF";
  ui::HeadlessPushKeys("privat\r");
  EXPECT_EQ(config::AskConfigFileName(".CNF"), ui::KeyEnter);
  EXPECT_EQ(Session.MainConfigPath, "C:\\PRIVAT.CNF");
  Plain(ui::KeyEsc);
  config::AskConfigFileName(".CNF");
  EXPECT_EQ(Session.MainConfigPath, "C:\\PRIVAT.CNF");
}

TEST(PickCursor, MovesAndWraps) {
  struct Case {
    int from;
    ui::Key key;
    int to;
  };
  const Case cases[] = {
      {0x07, ui::KeyUp, 0xF7},    {0xF7, ui::KeyDown, 0x07},  {0x1F, ui::KeyRight, 0x10},  // middle row wraps in it
      {0xFF, ui::KeyRight, 0x00}, {0x00, ui::KeyLeft, 0xFF},  {0x10, ui::KeyLeft, 0x1F},
      {0x35, ui::KeyHome, 0x30},  {0x35, ui::KeyEnd, 0x3F},   {0x35, ui::KeyPgUp, 0x05},
      {0x35, ui::KeyPgDn, 0xF5},  {0x35, ui::KeyMouseUp, 0x25}, {0x35, ui::KeyMouseRightward, 0x36},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config::MovePickCursor(static_cast<std::uint8_t>(c.from), c.key), c.to) << c.from << " " << int(c.key);
}

TEST(ColourDefaults, MonochromeUsesItsPalette) {
  const config::ColourRoles mono = config::DefaultColours(false);
  EXPECT_EQ(mono.BackgroundColour, (config::ColourPair{0, 7}));
  EXPECT_EQ(mono.FileDisplayColour, (config::ColourPair{15, 0}));
  EXPECT_EQ(mono.DirBarColour, (config::ColourPair{0, 7}));
  const config::ColourRoles colour = config::DefaultColours(true);
  EXPECT_EQ(colour.BackgroundColour, (config::ColourPair{0, 5}));
  EXPECT_EQ(colour.StatusLinesColour, (config::ColourPair{1, 3}));
}

TEST(ShippedColourFiles, HoldTheDefaultTable) {
  std::ifstream in(std::string(TROVAM_PKG_DIR) + "/TROVAM.COL", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const config::ColourFileBytes defaults = config::ColoursToBytes(config::DefaultColours(true));
  EXPECT_EQ(text.str(), std::string(defaults.begin(), defaults.end()));
}

}  // namespace
