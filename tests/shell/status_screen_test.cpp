// The status screen's cells and the hot keys that change it, on the headless screen.
#include "shell/status_screen.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "config/colours.h"
#include "shell/hot_keys.h"
#include "shell/arj_compose.h"
#include "shell/listing.h"
#include "config/session.h"
#include "ui/backend.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "arj_fixture.h"

namespace {

using config::Session;

class StatusScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitScreen(ui::BackendKind::Headless);
    config::InitColours(true);
    // Session is global; a fresh one keeps the key presses of one test out of the next.
    Session = config::SessionSettings{};
    Session.ArchiveName = "C:\\ARC\\TEXTE";
    Session.FileSpec = "*.TXT *.DOC";
    Session.SourcePath = "C:\\QUELLE";
    Session.WorkDir = "C:\\TMP";
  }
  // Builds the attribute the way the screen stores it, for comparison with ReadScreenAttr.
  static unsigned char Attr(const config::ColourPair& c) { return ui::MakeAttr(c.Fg, c.Bg); }
  // MenuQuit is cleared first, so that a true value afterwards comes from this key alone. The
  // by-value parameter gives MainMenuHotKeys a variable of its own to refer to.
  void Key(ui::Key key) {
    ui::MenuQuit = false;
    shell::MainMenuHotKeys(key, 2, 1);
  }
};

TEST_F(StatusScreenTest, ALongArchiveNameLeavesTheFieldsBesideIt) {
  Session.ArchiveName = "C:\\HOME\\ANNA\\ARCHIVE\\PROJEKTE\\KUNDEN\\MUELLER\\2024\\QUARTAL\\BERICHTE";
  shell::DrawStatusScreen();
  // The name loses its front and gets ".." instead. With its blanks it takes 49 cells, columns 4
  // to 52; column 53 still shows the pattern and the next field begins untouched at 54.
  EXPECT_EQ(ui::ScreenText(21, 4, 50), " ..PROJEKTE\\KUNDEN\\MUELLER\\2024\\QUARTAL\\BERICHTE \xB2");
  EXPECT_EQ(ui::ScreenText(21, 54, 9), " normal  ");
  EXPECT_EQ(ui::ScreenText(20, 54, 9), " Komp.:  ");
  shell::DrawArchiveNameField();  // as Shift-F1 and Shift-F9 rewrite it
  EXPECT_EQ(ui::ScreenText(21, 54, 9), " normal  ");
}

// ScreenText takes the row first and then the column, while ReadScreenAttr and ReadScreenChar take
// the column first: (16, 4, 19) and (4, 16) name the same starting cell.
TEST_F(StatusScreenTest, LabelsAndValuesStandAtTheirColumns) {
  shell::DrawStatusScreen();
  const config::ColourRoles& c = config::Colours;
  EXPECT_EQ(ui::ScreenText(1, 1, 15), " Trovamat V2.24");
  EXPECT_EQ(ui::ScreenText(16, 4, 19), " Akt. Verzeichnis: ");
  EXPECT_EQ(ui::ReadScreenAttr(4, 16), Attr(c.StatusHeadingColour));
  EXPECT_EQ(ui::ScreenText(17, 54, 11), " C:\\QUELLE ");
  EXPECT_EQ(ui::ReadScreenAttr(54, 17), Attr(c.FileDisplayColour));
  EXPECT_EQ(ui::ScreenText(16, 74, 6), " Updt ");
  EXPECT_EQ(ui::ScreenText(19, 4, 13), " *.TXT *.DOC ");
  EXPECT_EQ(ui::ScreenText(19, 54, 5), " aus ");
  EXPECT_EQ(ui::ScreenText(21, 4, 14), " C:\\ARC\\TEXTE ");
  // The fixture sets no method, self-extracting switch or extension, so this field and the next
  // two values in the row show the defaults of SessionSettings.
  EXPECT_EQ(ui::ScreenText(21, 54, 9), " normal  ");
  EXPECT_EQ(ui::ReadScreenAttr(54, 21), Attr(c.CompressionColour));
  EXPECT_EQ(ui::ScreenText(21, 64, 5), " aus ");
  EXPECT_EQ(ui::ReadScreenAttr(64, 21), Attr(c.SfxColour));
  EXPECT_EQ(ui::ScreenText(21, 72, 5), " ARJ ");
  EXPECT_EQ(ui::ScreenText(22, 20, 10), " -wC:\\TMP ");
  // The background pattern fills what the fields leave, rows 3 to 23.
  EXPECT_EQ(ui::ReadScreenChar(1, 3), '\xB2');
  EXPECT_EQ(ui::ReadScreenChar(80, 23), '\xB2');
  EXPECT_EQ(ui::ReadScreenAttr(1, 3), Attr(c.BackgroundColour));
  EXPECT_EQ(ui::ReadScreenAttr(1, 24), Attr(c.StatusLinesColour));
  EXPECT_EQ(ui::ReadScreenChar(80, 25), ' ');
}

// F3 steps through three states: none, -je, -je1 and back to none. Both -je states use EXE; the
// third press takes the extension from PlainExt. Changing PlainExt in the middle of the cycle
// shows that it is read at that moment and not remembered from the first press.
TEST_F(StatusScreenTest, SfxKeyCyclesAndReturnsToThePlainExtension) {
  shell::DrawStatusScreen();
  Key(ui::KeyF3);
  EXPECT_EQ(Session.SfxSwitch, "-je");
  EXPECT_EQ(Session.ArchiveExt, "EXE");
  Key(ui::KeyF3);
  EXPECT_EQ(Session.SfxSwitch, "-je1");
  EXPECT_EQ(ui::ScreenText(21, 64, 6), " kurz ");
  Session.PlainExt = "LZH";  // as Shift-F3 leaves it
  Key(ui::KeyF3);
  EXPECT_EQ(Session.SfxSwitch, "");
  EXPECT_EQ(Session.ArchiveExt, "LZH");
  EXPECT_EQ(ui::ScreenText(21, 72, 5), " LZH ");
}

// " aus " is a column shorter than " kurz ": the longer label's last cell goes back to the pattern.
TEST_F(StatusScreenTest, SfxKeyLeavesNoCellOfTheLongerLabel) {
  // Starts in the last state, so a single F3 switches from " kurz " to " aus ". The first fills
  // columns 64 to 69, the second only 64 to 68, which leaves column 69 to be repainted in both
  // character and colour.
  Session.SfxSwitch = "-je1";
  shell::DrawStatusScreen();
  Key(ui::KeyF3);
  EXPECT_EQ(ui::ScreenText(21, 64, 6), " aus \xB2");
  EXPECT_EQ(ui::ReadScreenAttr(69, 21), Attr(config::Colours.BackgroundColour));
}

// Shift-F9 with a name typed with its extension shows the new extension at once.
TEST_F(StatusScreenTest, ArchiveNameKeyRewritesATypedExtension) {
  Session.ArchiveDir = "C:\\ARC";
  shell::DrawStatusScreen();
  // The prompt reads its input inside the key handler, so the name and its closing Enter must be
  // queued before the key is pressed. ArchiveDir supplies the directory, and the typed extension
  // moves to its own field.
  ui::HeadlessPushKeys("alt.lzh\r");
  Key(ui::KeyShiftFn(9));
  EXPECT_EQ(ui::ScreenText(21, 4, 12), " C:\\ARC\\ALT ");
  EXPECT_EQ(ui::ScreenText(21, 72, 5), " LZH ");
}

// All keys act on one Session and each is pressed once, so the checks after the loop see their
// combined effect. A key added to the table can change those results.
TEST_F(StatusScreenTest, KeysThatNeedARedrawEndTheMenu) {
  struct Case { ui::Key key; bool redraw; };
  const Case cases[] = {{ui::KeyF6, true}, {ui::KeyF7, true}, {ui::KeyF8, true}, {ui::KeyShiftFn(6), true},
                        {ui::KeyShiftFn(7), true}, {ui::KeyF2, false}, {ui::KeyShiftFn(8), false}};
  for (const Case& c : cases) {
    Key(c.key);
    EXPECT_EQ(ui::MenuQuit, c.redraw) << int(c.key);
  }
  EXPECT_EQ(Session.UpdateMode, "a");
  EXPECT_EQ(Session.SubdirSwitch, " -r");
  EXPECT_EQ(Session.CrcSwitch, " -jt");
  EXPECT_TRUE(Session.PasswordMode);
  // The fixture had set this to C:\QUELLE, so an empty value is the work of a key.
  EXPECT_EQ(Session.SourcePath, "");
  EXPECT_EQ(Session.MethodSwitch, "-jm");
  EXPECT_TRUE(Session.CompressionStatus);
}

// With /K the status line shows the totals of the archive the keys now name, not of the one before.
class StatusLineTest : public ArjDriveTest {};

TEST_F(StatusLineTest, KeysThatChangeTheArchiveRewriteTheStatusLine) {
  UseShellFields();
  MakeFile("c/src/a.txt", std::string(4000, 'a'));
  // The archive is made by the real arj from one file of 4000 bytes, which is the original size
  // expected below.
  ASSERT_EQ(std::system(("cd " + Host("c/src") + " && arj a -y ../arc/TEXTE.ARJ a.txt >/dev/null").c_str()), 0);
  Session.ArchiveDir = "C:\\ARC";
  Session.ArchiveName = "C:\\ARC\\TEXTE";
  Session.PlainExt = "ARJ";
  Session.CompressionStatus = true;
  // ReadArchiveTotals is a global hook. This one reads the archive that Session names at the time
  // of the call, so its totals follow each key that changes the name or the extension.
  shell::ReadArchiveTotals = [](shell::ArchiveTotals& totals) {
    const shell::CompressionFigures figures = shell::ArchiveCompression(shell::ArchivePath());
    totals.Uncompressed = static_cast<std::uint64_t>(figures.TotalUncompressed);
    totals.Compressed = static_cast<std::uint64_t>(figures.TotalCompressed);
    return figures.Valid;
  };
  // Both texts are 24 characters long and stop before the compressed size, which depends on what
  // arj makes of the file.
  const std::string none = " Status:  Orig.: 0 / Kom";
  const std::string texte = " Status:  Orig.: 4000 / ";
  // The references point to the two strings above, which outlive the table.
  struct Case { ui::Key key; const char* typed; const std::string& before; const std::string& after; };
  // The cases form a chain: each expects the line that the one before it left, so they can't be
  // reordered or removed singly.
  const Case cases[] = {
      {ui::KeyF3, "", texte, none},                   // TEXTE.EXE
      {ui::KeyF3, "", none, none},                    // -je1, still TEXTE.EXE
      {ui::KeyF3, "", none, texte},                   // back to TEXTE.ARJ
      {ui::KeyShiftFn(9), "fehlt\r", texte, none},   // another name
      {ui::KeyShiftFn(9), "texte\r", none, texte},
      {ui::KeyShiftFn(3), "lzh\r", texte, none},     // another extension
  };
  shell::DrawStatusScreen();
  for (const Case& c : cases) {
    // Checking the old text first shows that the change comes from this key.
    EXPECT_EQ(ui::ScreenText(23, 4, static_cast<int>(c.before.size())), c.before) << int(c.key) << c.typed;
    ui::HeadlessPushKeys(c.typed);
    shell::MainMenuHotKeys(const_cast<ui::Key&>(c.key), 2, 1);
    EXPECT_EQ(ui::ScreenText(23, 4, static_cast<int>(c.after.size())), c.after) << int(c.key) << c.typed;
  }
  // The hook would otherwise stay set for the tests that run after this one.
  shell::ReadArchiveTotals = nullptr;
}

}  // namespace
