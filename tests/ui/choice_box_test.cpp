// The choice box on the headless screen: layout, colours, keys, mouse and the key hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"
#include "ui/backend.h"
#include "ui/choice_box.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using namespace text::literals;

// The order gives the item numbers that the tests expect, from 1 to 8. The blank before a text is
// part of the item, and the hot letter follows it. Texts with umlauts need _dos so that one
// character is one byte and one screen cell.
const std::vector<std::string> kBackupItems = {
    " Backup-Flag setzen",           " Flag entfernen",
    " Markieren als Backup-Dateien ", " Unmarkieren der Backup-Files ",
    " Kopien löschen"_dos,           " Extrahieren",
    " Anzeige der Backup-Dateien ",  " Zurück"_dos};

// Sets up a fresh screen and an eight-item box for a test. The box is already closed when
// RunChoiceBox returns, so its look is checked on a picture taken by the key hook while it was
// open.
class ChoiceBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitScreen(ui::BackendKind::Headless);
    box_.ChoiceCount = static_cast<int>(kBackupItems.size());
    // Items counts from 0 while the current item counts from 1: Items[4] is choice 5.
    for (std::size_t i = 0; i < kBackupItems.size(); ++i) box_.Items[i] = kBackupItems[i];
    box_.ChoiceLeft = 20;
    box_.ChoiceTop = 9;
    box_.ChoiceStyle = 6;
    box_.ChoiceBarColours = {14, 4};
    box_.ChoiceColours = {14, 1};
    box_.ChoiceFrameFg = 3;
    // The screen as the box shows it at its first key.
    box_.ChoiceKeyHook = [this](ui::Key&, int, int&) {
      // Later calls leave the picture alone, so it shows the bar at its start position even when
      // further keys move it.
      if (!seen_) shown_ = ui::SaveScreen();
      seen_ = true;
    };
  }
  void TearDown() override { ui::DoneScreen(); }

  // Runs the box on the keys (extended ones flagged by >= 128); returns the result code.
  int Run(const std::vector<ui::Key>& keys, int& current) {
    // The keys are queued before the box starts, as the call does not return until one of them
    // ends it. The list must therefore contain a key that chooses or leaves.
    for (ui::Key k : keys) ui::HeadlessPushKey(k, k >= 128);
    // A value that no test expects, so a result the box failed to set is noticed.
    int result = -1;
    ui::RunChoiceBox(box_, true, current, result);
    return result;
  }

  // Column and row count from 1, the cells from 0 in rows of 80: column 20, row 9 is cell 8 * 80 +
  // 19 = 659.
  unsigned char ShownChar(int col, int row) const { return shown_.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].ch; }
  unsigned char ShownAttr(int col, int row) const { return shown_.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr; }
  std::string ShownText(int col, int row, int length) const {
    std::string text;
    for (int c = col; c < col + length; ++c) text += static_cast<char>(ShownChar(c, row));
    return text;
  }

  ui::ChoiceBox box_;
  ui::ScreenImage shown_;
  bool seen_ = false;
};

TEST_F(ChoiceBoxTest, BackupMenuBoxStandsAtItsPlaceWithFrameShadowBarAndHotLetters) {
  const ui::ScreenImage before = ui::SaveScreen();
  int current = 2;
  EXPECT_EQ(Run({ui::KeyEsc}, current), ui::kChoiceLeft);
  // Leaving sets the current item to 0, so the caller loses the old position unless it keeps a
  // copy.
  EXPECT_EQ(current, 0);
  // The longest item has 30 characters: the window is columns 20 to 53, rows 9 to 18.
  const ui::ChoiceLayout layout = ui::LayOutChoiceBox(box_);
  EXPECT_EQ(layout.Width, 30);
  EXPECT_EQ(layout.Left, 20);
  // Right lies one column behind the frame, 20 + 30 + 4 = 54, but Bottom is the frame's own last
  // row, 9 + 8 + 1 = 18.
  EXPECT_EQ(layout.Right, 54);
  EXPECT_EQ(layout.Bottom, 18);
  EXPECT_EQ(ShownChar(20, 9), 0xDA);
  EXPECT_EQ(ShownChar(53, 18), 0xD9);
  EXPECT_EQ(ShownAttr(20, 9), ui::MakeAttr(3, 1));
  EXPECT_EQ(ShownAttr(54, 12), ui::MakeAttr(8, 0));  // shadow
  EXPECT_EQ(ShownAttr(30, 19), ui::MakeAttr(8, 0));
  // Item 1 plain with its hot letter in bar background + 8; item 2 is the bar with its markers.
  EXPECT_EQ(ShownText(21, 10, 32), "  Backup-Flag setzen" + std::string(12, ' '));
  // The frame takes column 20, the marker 21 and the leading blank 22, which puts the hot letter
  // at 23. Its foreground is 4 + 8 = 12.
  EXPECT_EQ(ShownAttr(23, 10), ui::MakeAttr(12, 1));
  EXPECT_EQ(ShownAttr(24, 10), ui::MakeAttr(14, 1));
  EXPECT_EQ(ShownText(21, 11, 32), "\x10 Flag entfernen" + std::string(15, ' ') + "\x11");
  // The markers at columns 21 and 52 take the frame's foreground on the bar's background; the text
  // between them has the bar colours.
  EXPECT_EQ(ShownAttr(21, 11), ui::MakeAttr(3, 4));
  EXPECT_EQ(ShownAttr(25, 11), ui::MakeAttr(14, 4));
  EXPECT_EQ(ShownAttr(52, 11), ui::MakeAttr(3, 4));
  EXPECT_EQ(ShownText(22, 17, 7), " Zurück"_dos);
  // Closed again: the screen is as before, the cursor shape kept.
  EXPECT_EQ(ui::SaveScreen().cells, before.cells);
  EXPECT_EQ(ui::MotionCols, 2);
}

TEST_F(ChoiceBoxTest, BlankFrameHasNoShadowAndCentringUsesTheScreen) {
  box_.ChoiceStyle = 32;  // the shell's look under /#0
  // Zero for left and top asks for a centred box.
  box_.ChoiceLeft = 0;
  box_.ChoiceTop = 0;
  int current = 1;
  Run({ui::KeyEsc}, current);
  // Width 34, height 11: left (80 - 34) / 2 = 23, top (25 - 11) / 2 + 1 = 8.
  const ui::ChoiceLayout layout = ui::LayOutChoiceBox(box_);
  EXPECT_EQ(layout.Left, 23);
  EXPECT_EQ(layout.Top, 8);
  EXPECT_EQ(ShownChar(23, 8), ' ');
  EXPECT_EQ(ShownAttr(23, 8), ui::MakeAttr(3, 1));
  // The frame ends at column 23 + 34 - 1 = 56, so 57 is the first cell outside and must keep the
  // colours of the empty screen.
  EXPECT_EQ(ShownAttr(57, 10), ui::MakeAttr(7, 0));  // no shadow right of the frame
  EXPECT_EQ(ShownChar(24, 9), 0x10);
}

TEST_F(ChoiceBoxTest, EveryStyleLeavesRoomForBothMarkersAndABoxAtTheEdgeMovesIn) {
  for (int style : {0, 1, 2, 6, 9, 32, 177}) {
    box_.ChoiceStyle = style;
    // From column 70 a box 34 wide would run far past the screen, and eight items from row 20
    // would pass row 25. The layout has to shift it both ways.
    box_.ChoiceLeft = 70;
    box_.ChoiceTop = 20;
    const ui::ChoiceLayout layout = ui::LayOutChoiceBox(box_);
    SCOPED_TRACE(style);
    EXPECT_EQ(layout.Right, 80);
    // The right marker stands inside the window, and the last item above its bottom row.
    EXPECT_LT(layout.Left + 2 + layout.Width, layout.Right - 1);
    EXPECT_LT(layout.Top + box_.ChoiceCount, layout.Bottom);
    // Styles from 5 up must leave the last screen row free; the lower ones may use it.
    EXPECT_LE(layout.Bottom, style >= 5 ? 24 : 25);
  }
}

TEST_F(ChoiceBoxTest, KeysMoveAndChoose) {
  struct Case {
    const char* what;
    std::vector<ui::Key> keys;
    int start, current, result;
  };
  // A hot letter chooses at once and ignores case, so those rows need no Enter. A letter that fits
  // no item changes nothing. Leaving gives item 0 and result 1, a choice gives result 0.
  const std::vector<Case> cases = {
      {"down twice", {ui::KeyDown, ui::KeyRight, ui::KeyEnter}, 1, 3, 0},
      {"space after the last", {ui::KeySpace, ui::KeyEnter}, 8, 1, 0},
      {"up before the first", {ui::KeyUp, ui::KeyEnter}, 1, 8, 0},
      {"left", {ui::KeyLeft, ui::KeyEnter}, 3, 2, 0},
      {"end and home", {ui::KeyEnd, ui::KeyHome, ui::KeyDown, ui::KeyEnter}, 5, 2, 0},
      {"hot letter", {'k'}, 1, 5, 0},
      {"hot letter of the current item", {'B'}, 1, 1, 0},
      {"letter without an item", {'Q', ui::KeyEnter}, 4, 4, 0},
      {"left button", {ui::KeyDown, ui::KeyMouseLeft}, 1, 2, 0},
      {"F10 leaves", {ui::KeyDown, ui::KeyF10}, 1, 0, 1},
      {"right button leaves", {ui::KeyMouseRight}, 6, 0, 1},
      {"a start outside the items begins at 1", {ui::KeyEnter}, 12, 1, 0},
  };
  // The rows share one box and one key queue. A row must end with the key that closes the box, or
  // the leftovers would reach the next row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int current = c.start;
    EXPECT_EQ(Run(c.keys, current), c.result);
    EXPECT_EQ(current, c.current);
  }
}

TEST_F(ChoiceBoxTest, EscWithoutEscEndsGoesToTheLastItem) {
  box_.ChoiceEscEnds = false;
  int current = 2;
  // Esc only moves the bar to item 8 here; it is the Enter that chooses.
  EXPECT_EQ(Run({ui::KeyEsc, ui::KeyEnter}, current), 0);
  EXPECT_EQ(current, 8);
}

TEST_F(ChoiceBoxTest, SameHotLetterChoosesTheFirstAtOrAfterTheCurrentItem) {
  box_.ChoiceCount = 4;
  box_.Items = {" Alpha", " Beta", " Anton", " Ärger"_dos};
  // The search begins at Beta and meets Anton at 3 before it could come round to Alpha.
  int current = 2;
  EXPECT_EQ(Run({'a'}, current), 0);
  EXPECT_EQ(current, 3);
  current = 4;
  // Ärger at 4 does not answer to a plain A, so the search goes on past the end.
  EXPECT_EQ(Run({'A'}, current), 0);  // wraps to the first
  EXPECT_EQ(current, 1);
  current = 1;
  ui::HeadlessPushKey(ui::KeyUmlautLowerA);  // typed, not an extended key
  // The key is already queued. Passing it to Run would flag it as extended, because its code is
  // not below 128.
  EXPECT_EQ(Run({}, current), 0);
  EXPECT_EQ(current, 4);
}

TEST_F(ChoiceBoxTest, MouseMovesWithoutWrappingAndTheLeftButtonChooses) {
  ui::HeadlessPushMouse(40, 12, false, false);
  ui::HeadlessPushMouse(40, 15, false, false);  // down
  ui::HeadlessPushMouse(40, 18, false, false);  // down: no further than the last item
  ui::HeadlessPushMouse(70, 18, false, false);  // sideways: nothing
  ui::HeadlessPushMouse(40, 15, false, false);  // up
  ui::HeadlessPushMouse(40, 15, true, false);   // left button
  // Item 7 goes down to 8, stays there on the second move down and comes back to 7 on the move up.
  // With wrapping the second move would land on item 1 and the final item would differ.
  int current = 7;
  int result = -1;
  ui::RunChoiceBox(box_, true, current, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(current, 7);
}

TEST_F(ChoiceBoxTest, KeyHookEndsTheBoxWithItsCode) {
  int calls = 0;
  // This replaces the hook from SetUp, so no picture is taken. The hook sees a key before the box
  // acts on it and may change both key and result. F2 passes through untouched and the box goes
  // on; a result set by the hook ends it.
  box_.ChoiceKeyHook = [&](ui::Key& key, int item, int& result) {
    ++calls;
    if (key == ui::KeyF1) {
      EXPECT_EQ(item, 3);
      key = 0;
      result = 7;
    }
  };
  int current = 3;
  EXPECT_EQ(Run({ui::KeyF2, ui::KeyF1}, current), 7);
  // Unlike leaving with Esc, an end by the hook keeps the current item.
  EXPECT_EQ(current, 3);
  EXPECT_EQ(calls, 2);
}

}  // namespace
