/*
 * Checks frames, lines, the window stack and message boxes against the cells of a headless 80 by
 * 25 screen. Window tests paint a pattern, keep a SaveScreen image, open and close windows, and
 * compare the cells with that image. Message boxes are closed again when they return, so
 * ScreenWhileWaiting captures them through the idle hook, and ImageText and ImageAttr read the
 * capture. Columns and rows count from 1. An attribute is background * 16 + text colour, plus 80h
 * for blinking; cells hold code page 437, while expected text is mostly UTF-8.
 */
#include <string>

#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"
#include "ui/screen_test_support.h"

using namespace ui;
using namespace text::literals;

namespace {

using UiScreenWindow = HeadlessScreen;

// A screen full of distinct cells, so that any wrong restore shows.
void PaintPattern() {
  // The attribute steps by 1 along a row and by 7 from row to row: cell (1, 1) gets 8 and 'C'. The
  // mask 7Fh keeps the blink bit clear.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      PutText(col, row, static_cast<unsigned char>((row * 7 + col) & 0x7F),
              std::string(1, static_cast<char>('A' + (row + col) % 26)));
}

// Appends whole strings, since a box character takes several bytes in UTF-8 and std::string(n, c)
// repeats a single one.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Utf8Row(int row, int col, int len) { return text::Cp437ToUtf8(ScreenText(row, col, len)); }

// The screen as it stands inside a box: captured by the idle hook while the box waits for its key.
ScreenImage ScreenWhileWaiting(const std::function<void()>& show) {
  ScreenImage seen;
  // Each idle call overwrites the image, so the last state before the box ends counts. If show
  // never idles, the image stays as constructed.
  SetIdleHook([&seen] { seen = SaveScreen(); });
  show();
  // The hook refers to the local image and must be gone before this function returns.
  SetIdleHook(nullptr);
  return seen;
}

// Cells lie row after row from index 0: row 11, column 18 is 10 * 80 + 17 = 817. The caller keeps
// col - 1 + len within 80, or the text runs on into the next row.
std::string ImageText(const ScreenImage& image, int row, int col, int len) {
  std::string out;
  for (int i = 0; i < len; ++i) out += static_cast<char>(image.cells[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1 + i)].ch);
  return text::Cp437ToUtf8(out);
}
// Column before row here, the reverse of ImageText.
unsigned char ImageAttr(const ScreenImage& image, int col, int row) {
  return image.cells[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)].attr;
}

}  // namespace

// Styles 6 and 9 draw the same characters as 1 and 4. A number such as 177 is itself the code page
// 437 character for the whole frame, here ▒.
TEST_F(UiScreenWindow, FrameStyles) {
  struct Case {
    int style;
    const char* top;
    const char* side;
    const char* bottom;
  } cases[] = {
      {0, "    ", "  ", "    "},     {1, "┌──┐", "││", "└──┘"}, {2, "╔══╗", "║║", "╚══╝"},
      {3, "╓──╖", "║║", "╙──╜"},     {4, "╒══╕", "││", "╘══╛"}, {6, "┌──┐", "││", "└──┘"},
      {9, "╒══╕", "││", "╘══╛"},     {177, "▒▒▒▒", "▒▒", "▒▒▒▒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FillArea(1, 1, 10, 10, 7, 0, '.');
    DrawFrame(2, 2, 5, 5, 15, 1, c.style);
    EXPECT_EQ(Utf8Row(2, 2, 4), c.top);
    EXPECT_EQ(text::Cp437ToUtf8(std::string{ReadScreenChar(2, 3), ReadScreenChar(5, 4)}), c.side);
    EXPECT_EQ(Utf8Row(5, 2, 4), c.bottom);
    EXPECT_EQ(ScreenText(3, 3, 2), "..");  // the inside stays
    EXPECT_EQ(ReadScreenAttr(5, 5), 0x1F);
    EXPECT_EQ(ReadScreenChar(6, 6), '.');  // no shadow from DrawFrame
  }
  DrawFilledFrame(2, 2, 5, 5, 15, 1, 2);
  EXPECT_EQ(ScreenText(3, 3, 2), "  ");
  EXPECT_EQ(ReadScreenAttr(3, 3), 0x1F);
}

TEST_F(UiScreenWindow, Lines) {
  // Lines need not match the frame of the same style: 9 has single sides in DrawFrame but a double
  // vertical line here. 42 is again the character itself.
  struct Case {
    int style;
    const char* horizontal;
    const char* vertical;
  } cases[] = {{0, " ", " "}, {1, "─", "│"}, {2, "═", "║"}, {3, "─", "║"}, {4, "═", "│"},
               {6, "─", "│"}, {7, "═", "║"}, {8, "─", "│"}, {9, "═", "║"}, {42, "*", "*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    FillArea(1, 1, 20, 20, 7, 0, '.');
    DrawHLine(8, 5, 2, 7, 0, c.style);  // |8 - 5| + 1 characters from col 8 on
    std::string h;
    for (int i = 0; i < 4; ++i) h += c.horizontal;
    EXPECT_EQ(Utf8Row(2, 8, 4), h);
    // The line starts at its first argument even when the second is smaller: it covers columns 8
    // to 11, so 7 and 12 keep their dots.
    EXPECT_EQ(ReadScreenChar(7, 2), '.');
    EXPECT_EQ(ReadScreenChar(12, 2), '.');
    DrawVLine(3, 9, 6, 7, 0, c.style);  // either order
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(Utf8Row(row, 3, 1), c.vertical);
    EXPECT_EQ(ReadScreenChar(3, 10), '.');
  }
}

// Two nested windows, closed in reverse order: each close must bring back the cells, cursor
// position and cursor shape found at its own OpenWindow.
TEST_F(UiScreenWindow, ShadowedWindowSavesAndRestoresEverything) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  GotoCell(3, 4);
  SetCursorShape(4, 7);
  const ScreenImage beforeOpen = SaveScreen();

  OpenWindow(10, 5, 30, 12, 15, 1, 6);
  EXPECT_EQ(Utf8Row(5, 10, 3), "┌──");
  EXPECT_EQ(ScreenText(6, 11, 19), std::string(19, ' '));
  EXPECT_EQ(ReadScreenAttr(20, 8), 0x1F);
  // Shadow: column 31 from row 6 to 13, row 13 from column 12 to 31; characters stay.
  for (int row = 6; row <= 13; ++row) {
    EXPECT_EQ(ReadScreenAttr(31, row), 0x08) << row;
    EXPECT_EQ(ReadScreenChar(31, row), static_cast<char>(before.cells[static_cast<std::size_t>((row - 1) * 80 + 30)].ch));
  }
  for (int col = 12; col <= 31; ++col) EXPECT_EQ(ReadScreenAttr(col, 13), 0x08) << col;
  // Just outside the shadow the pattern has 42h, 66h and 58h, so an unshaded cell cannot pass for
  // a shaded one by chance.
  EXPECT_NE(ReadScreenAttr(31, 5), 0x08);
  EXPECT_NE(ReadScreenAttr(11, 13), 0x08);
  EXPECT_NE(ReadScreenAttr(32, 8), 0x08);

  GotoCell(40, 20);
  CursorHidden();
  OpenWindow(20, 8, 50, 15, 14, 4, 7);
  GotoCell(1, 1);
  CursorNormal();
  EXPECT_EQ(OpenWindowCount(), 2);
  CloseWindow();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{CursorCol(), CursorRow(), CursorStart(), CursorEnd()}), (std::array{40, 20, 0, 0}));
  CloseWindow();
  EXPECT_EQ(Cells(), beforeOpen.cells);
  EXPECT_EQ((std::array{CursorCol(), CursorRow(), CursorStart(), CursorEnd()}), (std::array{3, 4, 4, 7}));
  CloseWindow();  // empty stack: nothing happens
  EXPECT_EQ(Cells(), beforeOpen.cells);
}

TEST_F(UiScreenWindow, WindowAtColumnOneHasNoShadow) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  OpenWindow(1, 5, 20, 10, 15, 1, 6);
  // 6 * 80 + 20 is row 7, column 21, right beside the frame; 10 * 80 + 4 is row 11, column 5,
  // right below it. A shadow would cover both.
  EXPECT_EQ(ReadScreenAttr(21, 7), before.cells[6 * 80 + 20].attr);
  EXPECT_EQ(ReadScreenAttr(5, 11), before.cells[10 * 80 + 4].attr);
  CloseWindow();
  EXPECT_EQ(Cells(), before.cells);
}

TEST_F(UiScreenWindow, ShadowAtTheScreenEdgeIsClipped) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  // The shadow would fall on column 81 and row 26, both off the screen.
  OpenWindow(60, 20, 80, 25, 15, 1, 6);
  CloseWindow();
  EXPECT_EQ(Cells(), before.cells);
}

// The stack holds ten windows. Past that OpenWindow still draws but leaves the count alone, so the
// next CloseWindow belongs to the tenth.
TEST_F(UiScreenWindow, AnEleventhWindowDrawsButSavesNothing) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  for (int i = 0; i < 10; ++i) OpenWindow(2 + i, 2 + i, 20 + i, 10 + i, 15, 1, 1);
  const ScreenImage tenOpen = SaveScreen();
  OpenWindow(50, 2, 70, 6, 14, 4, 2);
  EXPECT_EQ(Utf8Row(2, 50, 1), "╔");
  EXPECT_EQ(OpenWindowCount(), 10);
  CloseWindow();  // closes the tenth; the eleventh's frame was never saved
  EXPECT_EQ(Utf8Row(2, 50, 1), "╔");
  EXPECT_NE(Cells(), tenOpen.cells);
  for (int i = 0; i < 9; ++i) CloseWindow();
  // Columns from 50 on are left out, since the eleventh's frame stays there. ASSERT stops at the
  // first wrong cell.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col < 50; ++col)
      ASSERT_EQ(ReadScreenChar(col, row), static_cast<char>(before.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].ch));
}

// Switch values 1 and 4 come out 5 higher, as styles 6 and 9; 0, 7 and 219 pass unchanged.
TEST_F(UiScreenWindow, WindowStyleSwitch) {
  EXPECT_EQ(WindowStyle, 6);
  EXPECT_EQ(WindowStyleFromSwitch(1), 6);
  EXPECT_EQ(WindowStyleFromSwitch(4), 9);
  EXPECT_EQ(WindowStyleFromSwitch(0), 0);
  EXPECT_EQ(WindowStyleFromSwitch(7), 7);
  EXPECT_EQ(WindowStyleFromSwitch(219), 219);
}

TEST_F(UiScreenWindow, MessageBoxGeometryAndTexts) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  const std::string line1 = "  ■■■ DOS-Fehler Nr. 5 aufgetreten! ■■■  ";  // 41 characters
  HeadlessPushKey('j');
  Key key = 0;
  const ScreenImage seen = ScreenWhileWaiting([&] {
    key = MessageBox(11, text::Utf8ToCp437(line1 + "\x01"), " Dateizugriff verweigert! "_dos, "", 15, PalYellow, PalRed, true, 0);
  });
  EXPECT_EQ(key, 'j');  // unchanged, not upper-cased
  // L = 42 (the control code counts): left = (80 - 44) div 2 = 18, right = 62; rows 11 to 11+4+2+1.
  EXPECT_EQ(ImageText(seen, 11, 18, 45), "┌" + Repeat("─", 43) + "┐");
  EXPECT_EQ(ImageText(seen, 18, 18, 1), "└");
  EXPECT_EQ(ImageText(seen, 18, 62, 1), "┘");
  EXPECT_EQ(ImageAttr(seen, 18, 11), 0x4F);  // frame white on red
  // Inner width 43: line1 (41 characters) centred with one blank on each side, blinking yellow on red.
  EXPECT_EQ(ImageText(seen, 13, 19, 43), " " + line1 + " ");
  EXPECT_EQ(ImageAttr(seen, 19, 13), 0x80 | 0x4E);
  EXPECT_EQ(ImageAttr(seen, 40, 13), 0x80 | 0x4E);
  // Line 2 (26 characters): 8 blanks left, 9 right; no effects carried over from line 1.
  EXPECT_EQ(ImageText(seen, 15, 19, 43), std::string(8, ' ') + " Dateizugriff verweigert! " + std::string(9, ' '));
  EXPECT_EQ(ImageAttr(seen, 30, 15), 0x4E);
  EXPECT_EQ(ImageText(seen, 17, 19, 43), "          Bitte Taste drücken...           ");
  EXPECT_EQ(ImageAttr(seen, 19, 17), 0x71);
  // With the frame's right side at 62 and its top at 11, the shadow begins at column 63, row 12;
  // below the frame it begins two columns in, at 18 + 2 = 20.
  EXPECT_EQ(ImageAttr(seen, 63, 12), 0x08);  // shadow
  EXPECT_EQ(ImageAttr(seen, 20, 19), 0x08);
  EXPECT_EQ(Cells(), before.cells);          // closed again
  EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(UiScreenWindow, MessageBoxHeights) {
  struct Case {
    const char* line1;
    const char* line2;
    const char* line3;
    bool pressKey;
    int left;            // (80 - (L + 2)) div 2
    int bottom;          // last row of the frame for top 5
    int rowOfLastText;   // where the last text line stands
    const char* lastText;
  } cases[] = {
      {"", "", "", false, 39, 9, 0, ""},
      {"a", "b", "c", false, 38, 13, 11, "c"},
      {"a", "", "c", false, 38, 11, 9, "c"},  // line 3 moves up into line 2's place
      {"a", "", "", true, 38, 10, 7, "a"},
      {"a", "b", "", true, 38, 12, 9, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line1 << "|" << c.line2 << "|" << c.line3);
    ResetScreenCells();
    const ScreenImage seen = ScreenWhileWaiting([&] { MessageBox(5, c.line1, c.line2, c.line3, 15, 14, 1, c.pressKey, 0); });
    EXPECT_EQ(ImageText(seen, 5, c.left, 1), "┌");
    EXPECT_EQ(ImageText(seen, 5, 80 - c.left, 1), "┐");
    EXPECT_EQ(ImageText(seen, c.bottom, c.left, 1), "└");
    EXPECT_NE(ImageAttr(seen, c.left, c.bottom + 1), 0x1F);
    if (c.rowOfLastText) {
      EXPECT_EQ(ImageText(seen, c.rowOfLastText, 40, 1), c.lastText);
    }
  }
  // Three empty lines still wait for a key.
  HeadlessPushKey('x');
  EXPECT_EQ(MessageBox(5, "", "", "", 15, 14, 1, false, 0), 'x');
}

// Codes count at the end of a line, taken off from the back in the order 00h, 01h, 02h. In
// "Text\x01\x02" the 02h goes, and the 01h before it then stays as a character. Blue on grey
// replaces both text colours, so brightening does not show there: 71h plus the blink bit is F1h.
TEST_F(UiScreenWindow, MessageBoxControlCodes) {
  struct Case {
    std::string line;
    unsigned char attr;  // for text fg 6 on bg 1
    const char* shown;
  } cases[] = {
      {"Text", 0x16, "Text"},
      {std::string("Text\0", 5), 0x1E, "Text"},           // brightened
      {"Text\x01", 0x96, "Text"},                            // blinks
      {"Text\x02", 0x71, "Text"},                            // blue on light grey
      {std::string("Text\x02\x01\0", 7), 0xF1, "Text"},      // all three: blue on grey, blinking
      {std::string("Text\x01\0", 6), 0x9E, "Text"},
      {"Text\x01\x02", 0x71, "Text\x01"},                  // wrong order: only the last code counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    ResetScreenCells();
    const ScreenImage seen = ScreenWhileWaiting([&] { MessageBox(3, c.line, "", "", 15, 6, 1, false, 0); });
    // L counts the control codes; the line is centred after they are removed.
    const int longest = static_cast<int>(c.line.size());
    const int left = (80 - (longest + 2)) / 2;
    const int inner = 80 - left - left - 1;
    const std::string shown = c.shown;
    // For the 7 bytes of "Text\x02\x01\0": left = 71 / 2 = 35, inner = 9, start = 36 + 5 / 2 = 38.
    const int start = left + 1 + (inner - static_cast<int>(shown.size())) / 2;
    EXPECT_EQ(ImageText(seen, 5, start, static_cast<int>(shown.size())), text::Cp437ToUtf8(shown));
    EXPECT_EQ(ImageAttr(seen, start, 5), c.attr);
    EXPECT_EQ(ImageAttr(seen, left + 1, 5), c.attr);  // the padding blanks carry the colour too
  }
  // A bright text colour is not brightened further.
  ResetScreenCells();
  const ScreenImage seen = ScreenWhileWaiting([] { MessageBox(3, std::string("Hell\0", 5), "", "", 15, 14, 1, false, 0); });
  EXPECT_EQ(ImageAttr(seen, 40, 5), 0x1E);
}

TEST_F(UiScreenWindow, TimedMessageBox) {
  // With no key queued the box ends by its time limit and returns KeyNone; a queued key is
  // returned instead.
  EXPECT_EQ(MessageBox(10, "Gleich geht es weiter", "", "", 15, 14, 1, false, 1500), KeyNone);
  HeadlessPushKey('a');
  EXPECT_EQ(MessageBox(10, "Gleich geht es weiter", "", "", 15, 14, 1, false, 1500), 'a');
  EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(UiScreenWindow, ShowLineMessageRestoresItsCells) {
  PaintPattern();
  const ScreenImage before = SaveScreen();
  HeadlessPushKey(KeyF1, true);
  ScreenImage seen;
  SetIdleHook([&seen] { seen = SaveScreen(); });
  EXPECT_EQ(ShowLineMessage(5, 25, 0, 7, "Hinweis"), KeyF1);
  SetIdleHook(nullptr);
  EXPECT_EQ(ImageText(seen, 25, 5, 7), "Hinweis");
  // Column 11 is the last of the seven cells from column 5; 0 on 7 gives 70h.
  EXPECT_EQ(ImageAttr(seen, 11, 25), 0x70);
  EXPECT_EQ(Cells(), before.cells);
}
