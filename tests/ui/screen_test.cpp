/*
 * Checks the drawing layer by writing to the headless screen and reading the cells back, each cell
 * being a character with an attribute byte. The fixture gives most tests a fresh screen of 80
 * columns by 25 rows and closes it afterwards. The diff tests compare two cell arrays or count
 * frames, and the terminal tests examine just the text of the "too small" message. Positions count
 * from 1, and the argument order differs between calls: ScreenText and PutTextCentred take the row
 * first, PutText and the single-cell readers the column.
 */
#include <algorithm>
#include <sstream>
#include <string>

#include "text/cp437.h"
#include "ui/screen.h"
#include "ui/screen_diff.h"
#include "text/strings.h"
#include "ui/terminal_backend.h"
#include "ui/screen_test_support.h"

using namespace ui;
using namespace text::literals;

using UiScreenCells = HeadlessScreen;

TEST_F(UiScreenCells, AttributeArithmetic) {
  EXPECT_EQ(MakeAttr(14, 4), 0x4E);
  // 9 * 16 + 15 = 0x9F: the background's fourth bit lands in bit 7, the blink bit.
  EXPECT_EQ(MakeAttr(15, 9), 0x9F);  // background 8 and above blinks
  // ComposeAttr cuts each part to its own bits instead: background 9 becomes 1, and in the next
  // line foreground 17 becomes 1.
  EXPECT_EQ(ComposeAttr(15, 9), 0x1F);
  EXPECT_EQ(ComposeAttr(17, 2), 0x21);
  // The blink bit is reported with the foreground, as 128 on top of the colour, and left out of
  // the background, which is 1 here.
  EXPECT_EQ(ForegroundOf(0x9F), 15 + 128);
  EXPECT_EQ(ForegroundOf(0x4E), 14);
  EXPECT_EQ(BackgroundOf(0x9F), 1);
  EXPECT_EQ(BackgroundOf(0x4E), 4);
}

TEST_F(UiScreenCells, PaletteFollowsTheScreenKind) {
  SetColourScreen(true);
  // The palette entries are variables that SetColourScreen rewrites, so they are read after each
  // call. The extra parentheses keep the commas inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ((std::array{PalBlue, PalGreen, PalCyan, PalRed, PalMagenta, PalBrown, PalYellow}),
            (std::array{1, 2, 3, 4, 5, 6, 14}));
  SetColourScreen(false);
  EXPECT_EQ((std::array{PalBlue, PalGreen, PalCyan, PalRed, PalMagenta, PalBrown, PalYellow}),
            (std::array{0, 7, 7, 7, 7, 7, 15}));
}

TEST_F(UiScreenCells, PutTextWritesCellsAndNeverWrapsIntoTheNextRow) {
  // Columns 75 to 80 hold six characters; "GHIJ" is dropped, and row 2 keeps its blank and its
  // attribute 0x07.
  PutText(75, 1, 0x1E, "ABCDEFGHIJ");
  EXPECT_EQ(ScreenText(1, 75, 6), "ABCDEF");
  EXPECT_EQ(ReadScreenAttr(80, 1), 0x1E);
  EXPECT_EQ(ReadScreenChar(1, 2), ' ');
  EXPECT_EQ(ReadScreenAttr(1, 2), 0x07);
  PutText(1, 3, 0x07, std::string(100, 'x'));
  EXPECT_EQ(ScreenText(3), std::string(80, 'x'));
  EXPECT_EQ(ReadScreenChar(1, 4), ' ');
  PutText(-2, 26, 0x07, "off screen");  // dropped, no crash
}

TEST_F(UiScreenCells, KeepAttrAndPaintAttrChangeOnlyTheirHalf) {
  PutTextColours(5, 5, 14, 1, "Hallo");
  // Writes characters and leaves the attributes, so the new word keeps 14 on 1. PaintAttr does the
  // reverse on columns 6 to 7 of rows 5 to 6.
  PutTextKeepAttr(5, 5, "Welt!");
  EXPECT_EQ(ScreenText(5, 5, 5), "Welt!");
  EXPECT_EQ(ReadScreenAttr(9, 5), MakeAttr(14, 1));
  PaintAttr(6, 5, 7, 6, 0, 7);
  EXPECT_EQ(ScreenText(5, 5, 5), "Welt!");
  EXPECT_EQ(ReadScreenAttr(5, 5), MakeAttr(14, 1));
  EXPECT_EQ(ReadScreenAttr(6, 5), 0x70);
  EXPECT_EQ(ReadScreenAttr(7, 6), 0x70);
  EXPECT_EQ(ReadScreenAttr(8, 5), MakeAttr(14, 1));
}

TEST_F(UiScreenCells, CentredAndBetween) {
  PutTextCentred(2, 7, 0, "abcd");  // 40 - 2
  EXPECT_EQ(ScreenText(2, 38, 4), "abcd");
  EXPECT_EQ(ReadScreenChar(37, 2), ' ');
  PutTextCentred(3, 7, 0, "abc");  // 40 - 1
  EXPECT_EQ(ScreenText(3, 39, 3), "abc");
  // The 7 spare columns are halved rounding down, so the text starts at 11 + 3 = 14.
  PutTextBetween(11, 20, 4, 7, 0, "abc");  // width 10: 11 + 7 div 2
  EXPECT_EQ(ScreenText(4, 14, 3), "abc");
  // Text wider than its range is not cut: it runs on to column 16, past the given end of 13.
  PutTextBetween(11, 13, 5, 7, 0, "abcdef");  // not shorter: starts at col1
  EXPECT_EQ(ScreenText(5, 11, 6), "abcdef");
}

TEST_F(UiScreenCells, AreasAreFilledAndBlankAreaStopsAtColumn80) {
  FillArea(2, 2, 4, 3, 14, 4, '*');
  EXPECT_EQ(ScreenText(2, 1, 5), " *** ");
  EXPECT_EQ(ScreenText(3, 1, 5), " *** ");
  EXPECT_EQ(ReadScreenAttr(4, 3), 0x4E);
  EXPECT_EQ(ReadScreenChar(2, 4), ' ');
  PutText(1, 10, 0x07, std::string(80, 'x'));
  PutText(1, 11, 0x07, "y");
  // Columns up to 120 would reach into row 11 if the end were not held at 80; the 'y' there shows
  // that it is.
  BlankArea(78, 10, 120, 10, 0, 7);
  EXPECT_EQ(ScreenText(10, 76, 5), "xx   ");
  EXPECT_EQ(ReadScreenAttr(80, 10), 0x70);
  EXPECT_EQ(ReadScreenChar(1, 11), 'y');
}

TEST_F(UiScreenCells, PutTextDirectWritesBothWaysAndLeavesTheCursorBehind) {
  // 'r' writes along the row and leaves the cursor after the last character.
  PutTextDirect('r', "abc", 10, 5, 0x1F);
  EXPECT_EQ(ScreenText(5, 10, 3), "abc");
  EXPECT_EQ(CursorCol(), 13);
  EXPECT_EQ(CursorRow(), 5);
  // 'V' writes downwards from row 2 to 4. The cursor ends right of the last character, not below
  // it, and column 0 in the next call continues from there.
  PutTextDirect('V', "xyz", 20, 2, 0x2F);
  EXPECT_EQ(ReadScreenChar(20, 2), 'x');
  EXPECT_EQ(ReadScreenChar(20, 4), 'z');
  EXPECT_EQ(ReadScreenAttr(20, 3), 0x2F);
  EXPECT_EQ(CursorCol(), 21);
  EXPECT_EQ(CursorRow(), 4);
  PutTextDirect('r', "!", 0, 99, 0x07);  // at the cursor, row ignored
  EXPECT_EQ(ReadScreenChar(21, 4), '!');
}

TEST_F(UiScreenCells, RevealEndsWithTheWholeTextInBrightColoursOnBlack) {
  PutTextReveal(30, 7, "Trovamat");
  EXPECT_EQ(ScreenText(7, 30, 8), "Trovamat");
  for (int col = 30; col < 38; ++col) {
    const unsigned char attr = ReadScreenAttr(col, 7);
    EXPECT_EQ(BackgroundOf(attr), 0);
    // The exact colour is left open; it just must not be black on black.
    EXPECT_GE(attr & 0x0F, 1);
  }
  // The headless screen adds up the requested pauses, so the timing can be checked exactly: 50 ms
  // for each of 8 letters.
  EXPECT_EQ(HeadlessSleptMs(), 8 * 50);
}

TEST_F(UiScreenCells, CursorShapesForColourAndMonochrome) {
  // The first shapes are those of the colour screen, in force after the fixture's setup. The
  // monochrome ones further down use higher line numbers, so the shape must be set again after the
  // switch.
  CursorBig();
  EXPECT_EQ((std::pair{CursorStart(), CursorEnd()}), (std::pair{4, 7}));
  CursorNormal();
  EXPECT_EQ((std::pair{CursorStart(), CursorEnd()}), (std::pair{6, 7}));
  CursorHidden();
  EXPECT_FALSE(CursorVisible());
  SetColourScreen(false);
  CursorBig();
  EXPECT_EQ((std::pair{CursorStart(), CursorEnd()}), (std::pair{8, 13}));
  CursorNormal();
  EXPECT_EQ((std::pair{CursorStart(), CursorEnd()}), (std::pair{12, 13}));
}

TEST_F(UiScreenCells, PlainOutputWrapsAndScrolls) {
  ClearInColours(14, 1);
  EXPECT_EQ(ReadScreenAttr(80, 25), 0x1E);
  WriteLine("erste");
  EXPECT_EQ(ScreenText(1, 1, 5), "erste");
  EXPECT_EQ(CursorRow(), 2);
  GotoCell(79, 25);
  // 'a' and 'b' fill columns 79 and 80 of row 25. 'c' needs a new row, so the screen moves up by
  // one: "ab" ends in row 24 and 'c' at the start of row 25, in the current colours 0x1E.
  WriteText("abc");  // wraps past column 80 and scrolls
  EXPECT_EQ(ScreenText(24, 79, 2), "ab");
  EXPECT_EQ(ReadScreenChar(1, 25), 'c');
  EXPECT_EQ(ReadScreenAttr(1, 25), 0x1E);
  UseDosColours();
  ClearDosScreen();
  EXPECT_EQ(ReadScreenAttr(40, 12), MakeAttr(DosScreenColour, 0));
}

TEST_F(UiScreenCells, AnyKeyPromptOnTheLastRow) {
  const std::string_view prompt = "Bitte beliebige Taste drücken ...."_dos;
  HeadlessPushKey('x');
  EXPECT_EQ(AnyKeyPrompt(15, 1, 0), 'x');
  // The prompt has one byte per character in this encoding, so its size is also its width in
  // columns.
  EXPECT_EQ(ScreenText(25, 40 - static_cast<int>(prompt.size()) / 2, static_cast<int>(prompt.size())), prompt);
  EXPECT_EQ(ReadScreenAttr(40, 25), 0x1F);
  EXPECT_TRUE(CursorVisible());
  // The 'x' was used up by the first call, so this one runs into its time limit.
  EXPECT_EQ(AnyKeyPrompt(15, 1, 1500), KeyNone);  // nobody pressed anything
}

TEST_F(UiScreenCells, SaveAndRestoreTheWholeScreen) {
  PutText(1, 1, 0x1F, "vorher");
  // Set before the image is taken, because the image holds the cursor too. It is moved away again
  // before the restore, so that a forgotten cursor would show.
  GotoCell(5, 6);
  const ScreenImage image = SaveScreen();
  ClearInColours(0, 7);
  GotoCell(1, 1);
  RestoreScreen(image);
  EXPECT_EQ(ScreenText(1, 1, 6), "vorher");
  EXPECT_EQ(CursorCol(), 5);
  EXPECT_EQ(CursorRow(), 6);
}

TEST(UiScreenDiff, OnlyChangedCellsAreReported) {
  ScreenCells before{};
  ScreenCells after = before;
  EXPECT_TRUE(ChangedRuns(before, after).empty());
  after[0].ch = 'a';                      // row 1, col 1
  after[5].attr = 0x1F;                   // row 1, col 6: attribute alone counts
  after[6].ch = 'b';                      // joins col 6 into one run
  // Cell 80 * 24 + 79 = 1999 is the last one, row 25, column 80.
  after[kScreenCols * 24 + 79].ch = 'z';  // bottom right
  // A run is row, column and length. Cells 5 and 6 are neighbours and merge into {1, 6, 2}.
  EXPECT_EQ(ChangedRuns(before, after),
            (std::vector<CellRun>{{1, 1, 1}, {1, 6, 2}, {25, 80, 1}}));
  after[79].ch = 'e';
  after[80].ch = 'f';  // a change at the end of row 1 and the start of row 2 stays two runs
  // Runs come in screen order, so the two new ones take places 2 and 3, ahead of the bottom right
  // cell. They are adjacent in memory but not on the screen, which is why they must not merge.
  const auto runs = ChangedRuns(before, after);
  EXPECT_EQ(runs[2], (CellRun{1, 80, 1}));
  EXPECT_EQ(runs[3], (CellRun{2, 1, 1}));
}

TEST(UiScreenDiff, HeadlessFramesAreTheCellsAsTheyStood) {
  InitScreen(BackendKind::Headless);
  PutText(1, 1, 0x07, "abc");
  // Compared with the count before the update, since starting the screen may already have produced
  // frames.
  const int frames = HeadlessFrames();
  UpdateScreen();
  EXPECT_EQ(HeadlessFrames(), frames + 1);
  DoneScreen();
}

TEST(UiScreenTerminal, TooSmallIsExplainedInGerman) {
  const std::string text = TooSmallMessage(70, 20);
  EXPECT_NE(text.find("70 x 20"), std::string::npos);
  EXPECT_NE(text.find("mindestens 80 x 25"), std::string::npos);
  EXPECT_NE(text.find("vergrößern"), std::string::npos);
}

// Each line fits the terminal and breaks between words: joined again, the lines are the text.
TEST(UiScreenTerminal, TooSmallBreaksBetweenWords) {
  // At 200 columns the message fits on one line and serves as the reference for the wrapped
  // versions.
  const std::string oneLine = TooSmallMessage(200, 20);
  EXPECT_EQ(oneLine.find('\n'), std::string::npos);
  for (int cols : {79, 70, 60, 40, 30}) {
    const std::string text = TooSmallMessage(cols, 20);
    std::istringstream lines(text);
    std::string line, joined;
    int count = 0;
    while (std::getline(lines, line)) {
      // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
      // skipped, so "ö" counts once although it takes two bytes.
      const auto width = std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
      EXPECT_LE(width, cols) << "columns " << cols << ": " << line;
      // Puts a blank between lines but not before the first, where count is still 0.
      joined += (count++ ? " " : "") + line;
    }
    EXPECT_GT(count, 1) << cols;
    std::string expected = oneLine;
    // The message names the width it was given, so that number has to be exchanged before the
    // texts can be equal.
    expected.replace(expected.find("200"), 3, std::to_string(cols));
    EXPECT_EQ(joined, expected) << "columns " << cols;
  }
}
