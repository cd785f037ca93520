/*
 * Plays scripted keys through the menu on the headless screen and checks what comes back: the
 * chosen indices, the cells and attributes left on the screen, and the errors passed to the
 * handler. Keys are queued before RunMenu is called, because it reads them while it runs and
 * writes its answer into the two index variables. The settings, the hooks and the error handler
 * are globals, so the fixture resets them around each of its tests. The parser is also called
 * directly, and the exit test does without the fixture because it needs the default error handler.
 */
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "ui/window.h"

using namespace ui;
using namespace text::literals;

namespace {

// Copies the lines to the front of a definition and leaves the rest at their defaults. Such unset
// lines do not count as an end line, which the "no end line" case below relies on. The index is
// not checked, so the list must fit the definition.
MenuDefinition Definition(std::initializer_list<std::string> lines) {
  MenuDefinition d;
  std::size_t i = 0;
  for (const auto& l : lines) d[i++] = l;
  return d;
}

// Bar: "Eins" (no box) at column 4, "Zwei" at 10, "Drei" at 16; W = 3 + 3 * 6 = 21.
MenuDefinition Small() {
  // A leading backslash makes a main entry, the plain lines after it form its box, and a double
  // backslash ends the menu. The empty line and the entry behind the end are there to be ignored.
  // Trailing blanks count towards a box's width: "Alpha " gives 6, "Xaver   " gives 8.
  return Definition({"\\Eins", "\\Zwei", "Alpha ", "Beta  ", "Gamma ", "", "\\Drei", "Xaver   ", "Yppsilon", "\\\\",
                     "\\Hinter dem Ende"});
}

class MenuTest : public ::testing::Test {
 protected:
  // The recording handler goes in after the reset, which would otherwise replace it with the
  // default one, and that ends the process with code 12.
  void SetUp() override {
    InitScreen(BackendKind::Headless);
    ResetMenuSettings();
    errors.clear();
    MenuErrorHandler = [this](int e, std::string_view msg) { errors.push_back({e, std::string(msg)}); };
  }
  // The handler captures this fixture object, which gtest destroys after each test, so it must not
  // stay installed.
  void TearDown() override { ResetMenuSettings(); }

  // Takes the start indices by value and hands the copies to RunMenu by reference, so the pair
  // returned holds the menu's answer. Keys left over from an earlier run are dropped first, as
  // they would be read ahead of this script.
  std::pair<int, int> Run(const MenuDefinition& d, int main, int sub, std::initializer_list<int> keys) {
    HeadlessClearInput();
    for (int k : keys) HeadlessPushKey(static_cast<Key>(k));
    RunMenu(d, main, sub);
    return {main, sub};
  }

  std::vector<std::pair<int, std::string>> errors;
};

using Result = std::pair<int, int>;

TEST_F(MenuTest, Keys) {
  struct Case {
    const char* name;
    // A sub index of 0 starts in the bar with the box closed; from 1 on the box is open at that
    // entry.
    int main, sub;
    std::vector<int> keys;
    // The sub index is 0 when the chosen main entry has no box.
    Result expect;
  };
  // For "box flag stays over an entry without box", the run starts in the box of "Drei". Right
  // wraps to "Eins", which has nothing to open, and the next Right reaches "Zwei", whose box opens
  // unasked at entry 1, so Enter gives {2, 1}. A hot key in a box chooses at once, which is why
  // the 'g' row has no Enter, while in the bar it merely opens the box or highlights the entry.
  const std::vector<Case> cases = {
      {"enter opens the box, enter chooses", 2, 0, {KeyEnter, KeyEnter}, {2, 1}},
      {"space and left button act as enter", 2, 0, {KeySpace, KeyMouseLeft}, {2, 1}},
      {"down opens the box", 2, 0, {KeyDown, KeyDown, KeyEnter}, {2, 2}},
      {"start with box open at the given entry", 2, 3, {KeyEnter}, {2, 3}},
      {"invalid sub index starts at 1", 2, 9, {KeyEnter}, {2, 1}},
      {"down wraps", 2, 3, {KeyDown, KeyEnter}, {2, 1}},
      {"up wraps", 2, 1, {KeyUp, KeyEnter}, {2, 3}},
      {"mouse down stops at last", 2, 3, {KeyMouseDown, KeyEnter}, {2, 3}},
      {"mouse up stops at first", 2, 1, {KeyMouseUp, KeyEnter}, {2, 1}},
      {"home and end in a box", 2, 2, {KeyEnd, KeyEnter}, {2, 3}},
      {"home in a box", 2, 3, {KeyHome, KeyEnter}, {2, 1}},
      {"hot key in a box chooses", 2, 1, {'g'}, {2, 3}},
      {"bar-only hot key in a box does nothing", 2, 1, {'D', KeyEnter}, {2, 1}},
      {"hot key in the bar opens the box", 1, 0, {'d', KeyEnter}, {3, 1}},
      {"hot key of an entry without box only highlights", 2, 0, {'E', KeyEnter}, {1, 0}},
      {"right moves the open box", 2, 2, {KeyRight, KeyEnter}, {3, 1}},
      {"right from the last wraps to an entry without box", 3, 1, {KeyRight, KeyEnter}, {1, 0}},
      {"box flag stays over an entry without box", 3, 1, {KeyRight, KeyRight, KeyEnter}, {2, 1}},
      {"left from the first wraps to the last and opens", 1, 1, {KeyLeft, KeyEnter}, {3, 1}},
      {"mouse left at the first does nothing", 1, 0, {KeyMouseLeftward, KeyEnter}, {1, 0}},
      {"mouse right at the last does nothing", 3, 2, {KeyMouseRightward, KeyEnter}, {3, 2}},
      {"mouse right moves without wrap", 2, 0, {KeyMouseRightward, KeyEnter, KeyEnter}, {3, 1}},
      {"entry without box: down does nothing, enter chooses", 1, 0, {KeyDown, KeyEnter}, {1, 0}},
      {"end in the bar", 1, 0, {KeyEnd, KeyEnter, KeyEnter}, {3, 1}},
      {"home in the bar", 3, 0, {KeyHome, KeyEnter}, {1, 0}},
      {"home over an entry without box with the flag set", 1, 1, {KeyHome, KeyRight, KeyEnter}, {2, 1}},
      {"main index 0 counts as 1", 0, 0, {KeyEnter}, {1, 0}},
      {"remembered entry shown when the box opens again", 2, 2, {KeyRight, KeyLeft, KeyEnter}, {2, 2}},
      {"other codes do nothing", 2, 1, {KeyF5, 0, 'q', KeyEnter}, {2, 1}},
  };
  for (const auto& c : cases) {
    HeadlessClearInput();
    for (int k : c.keys) HeadlessPushKey(static_cast<Key>(k));
    // RunMenu writes to both indices, so it gets copies and the case stays unchanged.
    int main = c.main, sub = c.sub;
    RunMenu(Small(), main, sub);
    EXPECT_EQ(Result(main, sub), c.expect) << c.name;
  }
}

TEST_F(MenuTest, LeavingGivesMainZero) {
  // Leaving from the bar: each of the four keys ends the menu on its own.
  for (Key k : {KeyEsc, KeyMouseRight, KeyF10, KeyAltX}) EXPECT_EQ(Run(Small(), 2, 0, {k}).first, 0) << int(k);
  // The same with the box open at entry 2. Esc is missing here because it would just close the
  // box; the next test covers that.
  for (Key k : {KeyMouseRight, KeyF10, KeyAltX}) EXPECT_EQ(Run(Small(), 2, 2, {k}).first, 0) << int(k);
}

TEST_F(MenuTest, FirstEscOnlyClosesAnOpenBox) {
  // Esc closes the box, Enter opens it again, Enter chooses the remembered entry.
  EXPECT_EQ(Run(Small(), 2, 2, {KeyEsc, KeyEnter, KeyEnter}), std::make_pair(2, 2));
}

TEST_F(MenuTest, BarGeometryAndColours) {
  // The first Enter opens the box and the second chooses. The box starts in row 3, so the text in
  // row 2 can be read undisturbed.
  Run(Small(), 2, 0, {KeyEnter, KeyEnter});
  // Frame from column 1 to 22, rows 1 to 3.
  EXPECT_EQ(ScreenText(1, 1, 22), "\xDA" + std::string(20, '\xC4') + "\xBF");
  // ScreenText takes the row before the column, whereas ReadScreenChar and ReadScreenAttr take the
  // column first. Two blanks follow each entry, hence the steps of 6 from column 4 to 10 to 16.
  EXPECT_EQ(ScreenText(2, 1, 22), "\xB3  Eins  Zwei  Drei  \xB3");
  EXPECT_EQ(ReadScreenAttr(2, 2), MakeAttr(3, 1));   // blank fill in the frame colours
  EXPECT_EQ(ReadScreenAttr(4, 2), MakeAttr(11, 1));  // hot key letter
  EXPECT_EQ(ReadScreenAttr(5, 2), MakeAttr(14, 1));  // entry
  // The highlight covers the hot letter as well: 14 on 4 instead of the 11 on 1 seen at column 4.
  EXPECT_EQ(ReadScreenAttr(10, 2), MakeAttr(14, 4)); // highlighted entry, hot letter too
  EXPECT_EQ(ReadScreenAttr(13, 2), MakeAttr(14, 4));
  EXPECT_EQ(ReadScreenChar(23, 2), ' ');
}

TEST_F(MenuTest, BoxGeometryJointsShadowAndMarkers) {
  // Choosing an entry leaves its box on the screen, so the drawing can be inspected after the run.
  Run(Small(), 2, 2, {KeyEnter});
  // Box of "Zwei": X1 = 10 - 3 = 7, X2 = 7 + 6 + 3 = 16, rows 3 to 7.
  EXPECT_EQ(ReadScreenChar(7, 3), '\xC2');
  EXPECT_EQ(ReadScreenChar(16, 3), '\xC2');  // left of the bar's right edge (22)
  // Ten columns: two frame lines, two marker columns that stay blank without the highlight, and 6
  // for the text.
  EXPECT_EQ(ScreenText(4, 7, 10), "\xB3 Alpha  \xB3");
  // The literal is split because a hex escape takes in each hex digit that follows, and the "Be"
  // of "Beta" would be read as part of it.
  EXPECT_EQ(ScreenText(5, 7, 10), "\xB3\x10" "Beta  \x11\xB3");
  EXPECT_EQ(ScreenText(7, 7, 10), "\xC0" + std::string(8, '\xC4') + "\xD9");
  EXPECT_EQ(ReadScreenAttr(8, 5), MakeAttr(14, 4));   // highlighted entry with its markers
  EXPECT_EQ(ReadScreenAttr(15, 5), MakeAttr(14, 4));
  EXPECT_EQ(ReadScreenAttr(9, 4), MakeAttr(11, 1));   // hot letter "A"
  EXPECT_EQ(ReadScreenAttr(10, 4), MakeAttr(14, 1));
  // Shadow: column 17 rows 4-8, row 8 columns 9-17.
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(ReadScreenAttr(17, row), MakeAttr(ShadowColour, 0)) << row;
  // The lower shadow begins two columns right of the box's left edge, 7 + 2 = 9, so column 8 must
  // be untouched.
  EXPECT_EQ(ReadScreenAttr(9, 8), MakeAttr(ShadowColour, 0));
  EXPECT_NE(ReadScreenAttr(8, 8), MakeAttr(ShadowColour, 0));
  EXPECT_NE(ReadScreenAttr(18, 5), MakeAttr(ShadowColour, 0));
  // The cursor rests on the left marker of the highlighted entry. Entry 1 is in row 4, so entry 2
  // is in row 5.
  EXPECT_EQ(CursorCol(), 8);
  EXPECT_EQ(CursorRow(), 5);
}

TEST_F(MenuTest, BoxBeyondTheBarAndAtTheRightEdge) {
  // "Zwei" at column 10; its box is 30 wide and passes the bar's right edge (22).
  const std::string wide(30, 'w');
  // The capital gives the entry a hot letter, since HotKeyOf finds none in a word of small
  // letters.
  const MenuDefinition d = Definition({"\\Eins", "\\Zwei", "W" + wide.substr(1), "\\\\"});
  Run(d, 2, 1, {KeyEnter});
  const int x2 = 7 + 30 + 3;
  // Right of the bar there is no bar line to join, so the box gets a plain corner. The bar's own
  // corner, now lying on the box's top line, becomes an upward joint.
  EXPECT_EQ(ReadScreenChar(x2, 3), '\xBF');
  EXPECT_EQ(ReadScreenChar(16, 3), '\xC1');  // bar right edge: c + W = 1 + 15

  // A wide box near the right edge: shifted so that its right frame is in column 80, no shadow column.
  const MenuDefinition edge =
      Definition({"\\Eins", "\\" + std::string(30, 'Z'), "\\Drei", std::string(40, 'S'), "\\\\"});
  // A known background shows which cells the shadow reached: those outside it still have attribute
  // 7 on 0.
  FillArea(1, 1, 80, 25, 7, 0, '.');
  Run(edge, 3, 1, {KeyEnter});
  EXPECT_EQ(ReadScreenChar(80, 4), '\xB3');
  // "Drei" stands at column 4 + 6 + 32 = 42, so its box would run from 39 to 39 + 43 = 82. Moving
  // it left by 2 puts it at 37 to 80.
  EXPECT_EQ(ReadScreenChar(80 - 43, 4), '\xB3');  // X1 = 80 - (40 + 3)
  EXPECT_EQ(ReadScreenAttr(80, 6), MakeAttr(ShadowColour, 0));  // bottom shadow only, ends at column 80
  // The box has one entry and ends in row 5, so its shadow is in row 6 and begins at 37 + 2 = 39.
  EXPECT_EQ(ReadScreenAttr(38, 6), MakeAttr(7, 0));
  EXPECT_EQ(ReadScreenAttr(39, 6), MakeAttr(ShadowColour, 0));
  EXPECT_EQ(ReadScreenChar(80, 3), '\xBF');
}

TEST_F(MenuTest, ClosingABoxRestoresTheScreen) {
  MenuDropRows = 13;
  std::vector<std::string> subs;
  MenuDefinition d;
  d[0] = "\\Eins";
  d[1] = "\\Lang";
  for (int i = 0; i < 13; ++i) d[static_cast<std::size_t>(2 + i)] = "Punkt " + std::string(1, char('A' + i));
  d[15] = "\\Drei";
  d[16] = "\\\\";
  // On a blank screen a cell wrongly cleared would go unnoticed; '#' makes it show. The image has
  // to be taken after this fill and before the menu draws.
  FillArea(1, 1, 80, 25, 2, 0, '#');
  const ScreenImage before = SaveScreen();
  int closed = 0;
  MenuCloseHook = [&] { ++closed; };
  // Box of 13 entries (rows 3-17, shadow on row 18), then on to "Drei", which has no box.
  EXPECT_EQ(Run(d, 2, 1, {KeyRight, KeyEnter}), Result(3, 0));
  // One call is expected, for the box of "Lang"; "Drei" has none to close.
  EXPECT_EQ(closed, 1);
  // Starts at row 4 because the bar stays in rows 1 to 3 after the run. Cells are stored row by
  // row from 0, so column 1 of row 4 is cell 3 * 80 = 240.
  for (int row = 4; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(Cells()[static_cast<std::size_t>((row - 1) * 80 + col - 1)],
                before.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)])
          << col << "," << row;
  EXPECT_EQ(ReadScreenChar(7, 3), '\xC4');  // joints written back as frame line
  EXPECT_EQ(ReadScreenChar(17, 3), '\xC4');
}

TEST_F(MenuTest, KeyHookSeesIndicesAndCanEndTheMenu) {
  std::vector<std::tuple<int, int, int>> seen;
  // The hook runs before the menu acts on a key, so it sees the indices as they stood: the first
  // Down arrives with sub 0 and opens the box, the second with sub 1 and moves to 2, and F4 then
  // finds 2. It gets the key by reference and can swallow it by setting it to 0.
  MenuKeyHook = [&](Key& key, int main, int sub) {
    seen.emplace_back(key, main, sub);
    if (key == KeyF4) {
      MenuQuit = true;
      key = 0;
    }
  };
  EXPECT_EQ(Run(Small(), 2, 0, {KeyDown, KeyDown, KeyF4}), Result(2, 2));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_tuple(int(KeyDown), 2, 0));
  EXPECT_EQ(seen[1], std::make_tuple(int(KeyDown), 2, 1));
  EXPECT_EQ(seen[2], std::make_tuple(int(KeyF4), 2, 2));
  // The quit flag is a global that the test clears itself, so that it does not carry over into the
  // next run.
  MenuQuit = false;
  // Quit from the bar gives sub index 0; the hook may also swallow a key.
  MenuKeyHook = [](Key& key, int, int) {
    if (key == KeyEnter) key = 0;
    if (key == KeyF4) MenuQuit = true;
  };
  // Had the Enter got through, it would have opened the box of "Drei" and the sub index would be
  // 1. The 0 proves that it was swallowed.
  EXPECT_EQ(Run(Small(), 3, 0, {KeyEnter, KeyF4}), Result(3, 0));
  MenuQuit = false;
}

TEST_F(MenuTest, DefinitionErrors) {
  // Builds main entries with equally many sub entries each, then the end line. That takes mains *
  // (subs + 1) + 1 lines, so many(9, 22) needs 208.
  auto many = [](int mains, int subs) {
    MenuDefinition d;
    std::size_t i = 0;
    for (int m = 0; m < mains; ++m) {
      d[i++] = "\\M" + std::to_string(m);
      for (int s = 0; s < subs; ++s) d[i++] = "s";
    }
    d[i] = "\\\\";
    return d;
  };
  struct Case {
    const char* name;
    MenuDefinition d;
    int error;
  };
  // The two counts lie just above their limits: 10 main entries where 9 pass, 23 sub entries where
  // 22 pass. The wide bar needs 3 + 2 * (39 + 2) = 85 columns.
  const std::vector<Case> cases = {
      {"first line not a main line", Definition({"Sub", "\\A", "\\B", "\\\\"}), 1},
      {"empty first line", Definition({"", "\\A", "\\B", "\\\\"}), 1},
      {"main line without text", Definition({"\\A", "\\", "\\B", "\\\\"}), 2},
      {"ten main entries", many(10, 0), 3},
      {"23 sub entries", many(2, 23), 4},
      {"no end line", Definition({"\\A", "\\B"}), 5},
      {"end line first", Definition({"\\\\", "\\A", "\\B"}), 5},
      {"one main entry", Definition({"\\A", "x", "\\\\"}), 6},
      {"bar too wide", Definition({"\\" + std::string(39, 'A'), "\\" + std::string(39, 'B'), "\\\\"}), 7},
  };
  for (const auto& c : cases) {
    errors.clear();
    // Gives the menu a key to read should it accept a faulty definition.
    HeadlessPushKey(KeyEnter);
    int main = 1, sub = 0;
    RunMenu(c.d, main, sub);
    // Must be an ASSERT, since the next lines read errors[0] and the vector would be empty if
    // nothing was reported.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(errors[0].first, c.error) << c.name;
    EXPECT_EQ(errors[0].second, std::string(MenuErrorMessage(c.error))) << c.name;
    // A faulty definition returns the same main index as leaving the menu.
    EXPECT_EQ(main, 0) << c.name;
  }
  ParsedMenu parsed;
  // The largest counts accepted, as the counterpart to cases 3 and 4.
  EXPECT_EQ(ParseMenu(many(9, 22), parsed), 0);
  EXPECT_EQ(parsed.Mains.size(), 9u);
  EXPECT_EQ(MenuErrorMessage(1), "Menü-Definiton muß mit Main (\"\\\") beginnen"_dos);
  EXPECT_EQ(MenuErrorMessage(3), "Zu viele Hauptmenüpunkte."_dos);
  EXPECT_EQ(MenuErrorMessage(7), "Hauptmenü paßt nicht in 80 Spalten"_dos);
}

TEST_F(MenuTest, ParsingSkipsEmptyLinesAndStopsAtTheEndLine) {
  ParsedMenu parsed;
  ASSERT_EQ(ParseMenu(Small(), parsed), 0);
  // Three, because the entry behind the end line is not read.
  ASSERT_EQ(parsed.Mains.size(), 3u);
  // The empty line after "Gamma " adds no entry.
  EXPECT_EQ(parsed.Mains[1].Subs.size(), 3u);
  EXPECT_EQ(parsed.Mains[2].SubWidth, 8);
  // The hot key is the first capital or digit, and 0 means there is none. Capital umlauts count
  // too, and in "x9Y" the digit wins because it comes first.
  EXPECT_EQ(HotKeyOf("abc"), 0);
  EXPECT_EQ(HotKeyOf(" \x9A" "ber"), '\x9A');  // Ü
  EXPECT_EQ(HotKeyOf("x9Y"), '9');
}

// Repeats the fixture's setup without a handler of its own, so the missing main entry reaches the
// default one.
void RunMenuWithoutMainEntry() {
  InitScreen(BackendKind::Headless);
  ResetMenuSettings();
  MenuDefinition d;
  d[0] = "\\\\";
  int main = 1, sub = 0;
  RunMenu(d, main, sub);
}

TEST(MenuErrorExit, DefaultHandlerEndsWithCode12) {
  // EXPECT_EXIT runs the call in a child process, so ending it does not end the test program.
  // Should RunMenu return instead, the check fails.
  EXPECT_EXIT(RunMenuWithoutMainEntry(), ::testing::ExitedWithCode(12), "");
}

}  // namespace
