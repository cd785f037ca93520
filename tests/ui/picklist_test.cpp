// The pick list on the headless screen: layout, keys, marks and results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using namespace text::literals;
using ui::PickSettings;

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("Zeile " + std::to_string(i));
  return items;
}

class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitScreen(ui::BackendKind::Headless);
    PickSettings = ui::PickListSettings{};
    PickSettings.PickRow = 3;
    PickSettings.PickRows = 19;
  }

  // Runs the list on the keys given; the script ends with Enter unless `end` says otherwise.
  static void Run(const std::vector<std::string>& items, std::vector<ui::Key> keys, ui::Key end = ui::KeyEnter) {
    for (ui::Key k : keys) ui::HeadlessPushKey(k, k >= 128);
    ui::HeadlessPushKey(end);
    ui::PickList(items, 45, static_cast<int>(items.size()));
  }
};

TEST_F(PickListTest, ShortListStandsInASmallBoxWithoutScrollMarks) {
  PickSettings.PickTopTitle = " Dateien ";
  PickSettings.PickBottomTitle = " Hilfe mit [F1] ";  // wider than the box: left out
  const std::vector<std::string> items = {"EINS.TXT", "ZWEI.TXT", "drei", "VIER", "FUENF.DOC"};
  Run(items, {});
  // Width 10 (longest + 1), box 16 wide, centred: columns 32..47, rows 3..9.
  const int left = 32, right = 47;
  EXPECT_EQ(ui::ScreenText(3, left + 2, 9), " Dateien ");
  EXPECT_EQ(ui::ScreenText(9, left + 1, 15), std::string(14, '\xC4') + '\xD9');
  const ui::PickColourSet& c = PickSettings.PickColours;
  // Line 1 highlighted with the markers, line 2 plain with its hot letter repainted.
  EXPECT_EQ(ui::ScreenText(4, left + 1, 14), "\x10  EINS.TXT  \x11");
  EXPECT_EQ(ui::ReadScreenAttr(left + 1, 4), ui::MakeAttr(c.BarFg, c.BarBg));
  EXPECT_EQ(ui::ScreenText(5, left + 1, 14), "   ZWEI.TXT   ");
  EXPECT_EQ(ui::ReadScreenAttr(left + 4, 5), ui::MakeAttr(c.HotFg, c.ListBg));
  EXPECT_EQ(ui::ReadScreenAttr(left + 5, 5), ui::MakeAttr(c.ListFg, c.ListBg));
  EXPECT_EQ(ui::ReadScreenAttr(left + 4, 6), ui::MakeAttr(c.ListFg, c.ListBg));  // "drei": no hot letter
  // No scroll marks: the frame's own line on the right.
  EXPECT_EQ(ui::ReadScreenChar(right, 4), ui::ReadScreenChar(right, 6));
  // Shadow right of and below the box.
  EXPECT_EQ(ui::ReadScreenAttr(right + 1, 4), ui::MakeAttr(ui::ShadowColour, 0));
  EXPECT_EQ(ui::ReadScreenAttr(left + 2, 10), ui::MakeAttr(ui::ShadowColour, 0));
  EXPECT_EQ(ui::PickExitKey, ui::KeyEnter);
  EXPECT_EQ(ui::PickCurrent, 1);
}

TEST_F(PickListTest, NonScrollingListWrapsAround) {
  const auto items = Numbered(5);
  Run(items, {ui::KeyDown, ui::KeyDown, ui::KeyDown, ui::KeyDown, ui::KeyDown});
  EXPECT_EQ(ui::PickCurrent, 1);
  Run(items, {ui::KeyUp});
  EXPECT_EQ(ui::PickCurrent, 5);
  Run(items, {ui::KeyPgDn});
  EXPECT_EQ(ui::PickCurrent, 5);
  Run(items, {ui::KeyPgDn, ui::KeyPgUp});
  EXPECT_EQ(ui::PickCurrent, 1);
}

TEST_F(PickListTest, ScrollingListStopsAtItsEndsAndShowsMarks) {
  PickSettings.PickRows = 10;
  const auto items = Numbered(30);
  std::vector<ui::Key> keys(35, ui::KeyDown);
  keys.push_back(ui::KeySpace);  // marks the last line and stays
  Run(items, keys);
  EXPECT_EQ(ui::PickCurrent, 30);
  EXPECT_TRUE(ui::PickMarked(30));
  EXPECT_FALSE(ui::PickMarked(29));
  // Rows 3..14; the last window shows lines 21..30: up mark only.
  const int right = (80 - 15) / 2 + 14;
  EXPECT_EQ(ui::ReadScreenChar(right, 4), '\x18');
  EXPECT_NE(ui::ReadScreenChar(right, 13), '\x19');
  EXPECT_EQ(ui::ScreenText(13, (80 - 15) / 2 + 1, 13), "\x10\xFB Zeile 30 \x11");

  Run(items, {ui::KeyUp});
  EXPECT_EQ(ui::PickCurrent, 1);  // does not wrap either
  EXPECT_NE(ui::ReadScreenChar(right, 4), '\x18');
  EXPECT_EQ(ui::ReadScreenChar(right, 13), '\x19');
}

TEST_F(PickListTest, PagingHomeAndEnd) {
  PickSettings.PickRows = 10;
  const auto items = Numbered(25);
  const int left = (80 - 15) / 2;
  Run(items, {ui::KeyPgDn});
  EXPECT_EQ(ui::PickCurrent, 11);
  EXPECT_EQ(ui::ScreenText(4, left + 4, 8), "Zeile 11");
  Run(items, {ui::KeyPgDn, ui::KeyPgDn});
  EXPECT_EQ(ui::PickCurrent, 21);
  EXPECT_EQ(ui::ScreenText(4, left + 4, 8), "Zeile 16");  // the last full window
  Run(items, {ui::KeyPgDn, ui::KeyPgDn, ui::KeyPgDn, ui::KeyPgUp});
  EXPECT_EQ(ui::PickCurrent, 15);
  Run(items, {ui::KeyEnd});
  EXPECT_EQ(ui::PickCurrent, 25);
  EXPECT_EQ(ui::ScreenText(13, left + 4, 8), "Zeile 25");
  Run(items, {ui::KeyEnd, ui::KeyHome});
  EXPECT_EQ(ui::PickCurrent, 1);
}

TEST_F(PickListTest, MarkingWithEveryToggleKeyAndAll) {
  const auto items = Numbered(4);
  Run(items, {ui::KeySpace, ui::KeyTab, ui::KeyMouseRight}, ui::KeyEsc);
  EXPECT_EQ(ui::PickExitKey, ui::KeyEsc);
  EXPECT_TRUE(ui::PickMarked(1) && ui::PickMarked(2) && ui::PickMarked(3));
  EXPECT_FALSE(ui::PickMarked(4));
  EXPECT_EQ(ui::PickCurrent, 4);
  // Marks do not survive the call.
  Run(items, {ui::KeyShiftFn(3)});
  EXPECT_EQ(ui::PickSelected.count(), static_cast<std::size_t>(ui::kPickMaxMarks));  // beyond count too
  Run(items, {ui::KeyShiftFn(3), ui::KeyShiftFn(4)});
  EXPECT_EQ(ui::PickSelected.count(), 0u);
  PickSettings.PickMulti = false;
  Run(items, {ui::KeySpace});
  EXPECT_EQ(ui::PickSelected.count(), 0u);
  EXPECT_EQ(ui::PickCurrent, 1);
}

TEST_F(PickListTest, HotLettersJumpToTheNextMatchingLine) {
  const std::vector<std::string> items = {"ALPHA", "beta", "Bravo", "alpha2", "CHARLIE", "BOOT"};
  const struct { std::vector<ui::Key> keys; int current; } cases[] = {
      {{'b'}, 3},            // lower case types the upper-case hot letter
      {{'b', 'b'}, 6},
      {{'b', 'b', 'b'}, 3},  // wraps round
      {{'x'}, 1},            // no line has it
      {{'2'}, 4},            // "alpha2": its digit
      {{'a'}, 1},            // only the current line has it: stays
  };
  for (const auto& c : cases) {
    Run(items, c.keys);
    EXPECT_EQ(ui::PickCurrent, c.current) << c.keys.size();
  }
  EXPECT_EQ(ui::PickHotLetter("beta"), 0);
  EXPECT_EQ(ui::PickHotLetter("\x84" "rger \x8E"), '\x8E');  // Ä counts, ä does not
}

TEST_F(PickListTest, EscapeEndsOnlyWhenAllowed) {
  const auto items = Numbered(3);
  PickSettings.PickExitKeys = ui::KeySetOf({ui::KeyEnter});
  PickSettings.PickEscEnds = false;
  Run(items, {ui::KeyEsc, ui::KeyDown});
  EXPECT_EQ(ui::PickExitKey, ui::KeyEnter);
  EXPECT_EQ(ui::PickCurrent, 2);
  PickSettings.PickEscEnds = true;
  Run(items, {}, ui::KeyEsc);
  EXPECT_EQ(ui::PickExitKey, ui::KeyEsc);
}

TEST_F(PickListTest, BoxIsCutAtTheLastScreenLine) {
  PickSettings.PickRow = 20;
  PickSettings.PickRows = 10;
  Run(Numbered(8), {ui::KeyDown, ui::KeyDown, ui::KeyDown, ui::KeyDown});
  // Rows 20..25: four visible lines, so the list scrolls.
  const int left = (80 - 14) / 2;
  EXPECT_EQ(ui::ScreenText(24, left + 1, 12), "\x10  Zeile 5 \x11");
  EXPECT_EQ(ui::ReadScreenChar(left + 13, 21), '\x18');
}

TEST_F(PickListTest, KeyHookSeesKeysAndHelpSwallowsF1) {
  std::vector<int> seenLines;
  PickSettings.PickKeyHook = [&](ui::Key& key, int current) {
    seenLines.push_back(current);
    ui::PickListHelp(key, current);
  };
  std::vector<std::string> helpRows;
  ui::SetKeyHook([&](ui::Key&) {
    if (ui::OpenWindowCount() > 0) {
      helpRows = {ui::ScreenText(9, 4, 73), ui::ScreenText(11, 7, 63), ui::ScreenText(18, 5, 71)};
      EXPECT_EQ(ui::ReadScreenAttr(26, 18) & 0x80, 0x80);  // blinking
    }
  });
  Run(Numbered(3), {ui::KeyDown, ui::KeyF1, 'x'});
  ui::SetKeyHook(nullptr);
  ASSERT_EQ(helpRows.size(), 3u);
  EXPECT_NE(helpRows[0].find("■■■ Hilfe Dateilistenfenster ... ■■■"_dos), std::string::npos);
  EXPECT_EQ(helpRows[1], "Datei(en) auswählen mit der Leer-, TAB- oder rechten Maustaste,"_dos);
  EXPECT_NE(helpRows[2].find("■■■ Bitte Taste drücken... ■■■"_dos), std::string::npos);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  // The F1 was swallowed and the 'x' consumed by the help; the list went on at line 2.
  EXPECT_EQ(ui::PickCurrent, 2);
  EXPECT_EQ(seenLines, (std::vector<int>{1, 2, 2}));
}

}  // namespace
