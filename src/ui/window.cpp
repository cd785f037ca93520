/*
 * Draws frames, lines and message boxes from CP437 characters and keeps a stack of the cells that
 * windows cover. OpenWindow saves an area before it draws and CloseWindow writes the newest saved
 * area back, so windows close in the reverse order of opening. MessageBox is built on that pair,
 * with a wait for a key in between, while ShowLineMessage saves its single row aside from the
 * stack. Coordinates count from 1, and both corners belong to an area.
 */
#include "ui/window.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace ui {

int WindowStyle = 6;
int ShadowColour = 8;
std::function<void(std::string_view)> MessageEcho;

namespace {

struct FrameChars {
  unsigned char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// CP437: ┌┐└┘─│  ╔╗╚╝═║  ╓╖╙╜─║  ╒╕╘╛═│
constexpr FrameChars kFrames[5] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
};

// Only the low byte of the style counts. 5-9 fold onto 0-4, so the default 6 gives the single
// frame of style 1; from 10 on the number itself is the character in all six places.
FrameChars FrameOf(int style) {
  style &= 0xFF;
  if (style >= 5 && style <= 9) style -= 5;
  if (style <= 4) return kFrames[style];
  const auto ch = static_cast<unsigned char>(style);
  return {ch, ch, ch, ch, ch, ch};
}

// The view points at the caller's byte, so it must be used up before that byte, often a temporary,
// goes away.
std::string_view One(const unsigned char& ch) { return {reinterpret_cast<const char*>(&ch), 1}; }

struct SavedWindow {
  int x1, y1, x2, y2;
  std::vector<Cell> cells;  // row by row
  int cursorCol, cursorRow, cursorStart, cursorEnd;
};
std::vector<std::unique_ptr<SavedWindow>> windowStack;

std::unique_ptr<SavedWindow> SaveArea(int x1, int y1, int x2, int y2) {
  auto saved = std::make_unique<SavedWindow>(
      SavedWindow{x1, y1, x2, y2, {}, CursorCol(), CursorRow(), CursorStart(), CursorEnd()});
  const ScreenCells& cells = Cells();
  for (int row = y1; row <= y2; ++row)
    for (int col = x1; col <= x2; ++col) {
      // Cells off the screen are stored as default cells, not skipped: RestoreArea walks the same
      // rows and columns with a running index, which would slip otherwise. The shadow of a window
      // ending in the last column gets here.
      const bool inside = col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
      saved->cells.push_back(inside ? cells[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)] : Cell{});
    }
  return saved;
}

void RestoreArea(const SavedWindow& saved) {
  std::size_t i = 0;
  for (int row = saved.y1; row <= saved.y2; ++row)
    for (int col = saved.x1; col <= saved.x2; ++col, ++i) {
      const Cell& c = saved.cells[i];
      PutText(col, row, c.attr, One(c.ch));
    }
  GotoCell(saved.cursorCol, saved.cursorRow);
  SetCursorShape(saved.cursorStart, saved.cursorEnd);
}

}  // namespace

int WindowStyleFromSwitch(int n) { return n >= 1 && n <= 4 ? n + 5 : n; }

void DrawFrame(int col1, int row1, int col2, int row2, int fg, int bg, int style) {
  const FrameChars f = FrameOf(style);
  const unsigned char attr = MakeAttr(fg, bg);
  for (int col = col1 + 1; col < col2; ++col) {
    PutText(col, row1, attr, One(f.horizontal));
    PutText(col, row2, attr, One(f.horizontal));
  }
  for (int row = row1 + 1; row < row2; ++row) {
    PutText(col1, row, attr, One(f.vertical));
    PutText(col2, row, attr, One(f.vertical));
  }
  PutText(col1, row1, attr, One(f.topLeft));
  PutText(col2, row1, attr, One(f.topRight));
  PutText(col1, row2, attr, One(f.bottomLeft));
  PutText(col2, row2, attr, One(f.bottomRight));
}

void DrawFilledFrame(int col1, int row1, int col2, int row2, int fg, int bg, int style) {
  DrawFrame(col1, row1, col2, row2, fg, bg, style);
  if (col2 - col1 >= 2 && row2 - row1 >= 2) BlankArea(col1 + 1, row1 + 1, col2 - 1, row2 - 1, fg, bg);
}

void DrawHLine(int col1, int col2, int row, int fg, int bg, int style) {
  unsigned char ch = static_cast<unsigned char>(style);
  // Style 3 doubles only the vertical parts and 4 only the horizontal ones, so here 3 gives the
  // single line and 4 the double.
  switch (style) {
    case 0: ch = ' '; break;
    case 1: case 3: case 6: case 8: ch = 0xC4; break;  // ─
    case 2: case 4: case 7: case 9: ch = 0xCD; break;  // ═
    default: break;
  }
  const int count = std::abs(col2 - col1) + 1;
  PutTextColours(col1, row, fg, bg, text::FillString(static_cast<char>(ch), count));
}

void DrawVLine(int col, int row1, int row2, int fg, int bg, int style) {
  unsigned char ch = static_cast<unsigned char>(style);
  switch (style) {
    case 0: ch = ' '; break;
    case 1: case 4: case 6: case 8: ch = 0xB3; break;  // │
    case 2: case 3: case 7: case 9: ch = 0xBA; break;  // ║
    default: break;
  }
  for (int row = std::min(row1, row2); row <= std::max(row1, row2); ++row)
    PutText(col, row, MakeAttr(fg, bg), One(ch));
}

void OpenWindow(int col1, int row1, int col2, int row2, int fg, int bg, int style) {
  // A window at columns 10-20, rows 5-8 has its shadow in column 21, rows 6-9, and in row 9,
  // columns 12-21. The saved area is then 10-21 by 5-9, and it must be saved before the first
  // character is drawn.
  const bool shadow = style >= 5 && style <= 9 && col1 > 1;
  if (windowStack.size() < kMaxWindows)
    windowStack.push_back(SaveArea(col1, row1, shadow ? col2 + 1 : col2, shadow ? row2 + 1 : row2));
  DrawFilledFrame(col1, row1, col2, row2, fg, bg, style);
  if (shadow) {
    // The shadow changes only colours: each character is read back from the screen and written
    // again with the new attribute.
    const unsigned char attr = MakeAttr(ShadowColour, 0);
    for (int row = row1 + 1; row <= row2 + 1; ++row)
      PutText(col2 + 1, row, attr, One(static_cast<unsigned char>(ReadScreenChar(col2 + 1, row))));
    for (int col = col1 + 2; col <= col2 + 1; ++col)
      PutText(col, row2 + 1, attr, One(static_cast<unsigned char>(ReadScreenChar(col, row2 + 1))));
  }
}

void CloseWindow() {
  if (windowStack.empty()) return;
  RestoreArea(*windowStack.back());
  windowStack.pop_back();
}

int OpenWindowCount() { return static_cast<int>(windowStack.size()); }

void ResetWindowStack() { windowStack.clear(); }

Key ShowLineMessage(int col, int row, int fg, int bg, std::string_view text) {
  // Held in a local, so it works with ten windows open and leaves OpenWindowCount alone. An empty
  // text saves the cursor but no cells.
  const auto saved = SaveArea(col, row, col + static_cast<int>(text.size()) - 1, row);
  PutTextColours(col, row, fg, bg, text);
  const Key key = ReadKeyNoMotion();
  RestoreArea(*saved);
  return key;
}

namespace {
// A message line with its control codes taken off, and the colour they ask for.
struct BoxLine {
  std::string text;
  unsigned char attr;
};
BoxLine StyleLine(std::string_view line, int textFg, int bg) {
  BoxLine out{std::string(line), 0};
  bool bright = false, blink = false, plain = false;
  auto takeCode = [&out](char code) {
    if (!out.text.empty() && out.text.back() == code) {
      out.text.pop_back();
      return true;
    }
    return false;
  };
  // Each call looks at the last remaining byte and takes off at most one code, so a text ending in
  // \2\1\0 loses all three, while one ending in \0\1 loses only the \1.
  bright = takeCode('\0');
  blink = takeCode('\1');
  plain = takeCode('\2');
  int fg = textFg, back = bg;
  // The fixed colours of \2 win over brightening, but blinking still applies. Brightening adds 8
  // only to colours below 8: 7 becomes 15, 12 stays 12.
  if (plain) {
    fg = 1;
    back = 7;
  } else if (bright && fg < 8) {
    fg += 8;
  }
  out.attr = static_cast<unsigned char>(MakeAttr(fg, back) | (blink ? 0x80 : 0));
  return out;
}
}  // namespace

Key MessageBox(int top, std::string_view line1, std::string_view line2, std::string_view line3,
               int frameFg, int textFg, int bg, bool pressKeyLine, int waitMs) {
  using namespace text::literals;
  std::string_view lines[3] = {line1.substr(0, std::min<std::size_t>(line1.size(), 80)),
                               line2.substr(0, std::min<std::size_t>(line2.size(), 80)),
                               line3.substr(0, std::min<std::size_t>(line3.size(), 80))};
  const int longest = static_cast<int>(std::max({lines[0].size(), lines[1].size(), lines[2].size()}));
  // Closes a gap in the middle. Text i stands in row top + 2 + 2 * i, while the height grows per
  // filled line; the two agree only if the second line is filled before the third.
  if (lines[1].empty() && !lines[2].empty()) std::swap(lines[1], lines[2]);

  const int left = (80 - (longest + 2)) / 2;
  const int right = 80 - left;
  // With top 5, three lines and the key line, the texts stand in rows 7, 9 and 11, the key line in
  // 13 and the bottom edge in 14.
  int bottom = top + 4;
  if (!lines[1].empty()) bottom += 2;
  if (!lines[2].empty()) bottom += 2;
  if (pressKeyLine) bottom += 1;
  const int inner = right - left - 1;

  OpenWindow(left, top, right, bottom, frameFg, bg, WindowStyle);
  for (int i = 0; i < 3; ++i) {
    if (lines[i].empty()) continue;
    const BoxLine styled = StyleLine(lines[i], textFg, bg);
    PutText(left + 1, top + 2 + 2 * i, styled.attr, text::PadCentre(styled.text, inner));
  }
  if (pressKeyLine) PutTextColours(left + 1, bottom - 1, 1, 7, PadCentre("Bitte Taste drücken..."_dos, inner));

  // Sent before the wait, so the message is out while the box still waits for its key.
  EchoMessage(lines[0], lines[1], lines[2]);
  const Key key = waitMs > 0 ? ReadKeyTimed(waitMs) : ReadKeyNoMotion();
  CloseWindow();
  return key;
}

void EchoMessage(std::string_view line1, std::string_view line2, std::string_view line3) {
  if (!MessageEcho) return;
  std::string joined;
  // Trailing codes go in whatever order they stand, unlike in StyleLine, and a line left empty
  // adds no blank: "Fertig\0", "" and " ok " give "Fertig ok".
  for (std::string_view line : {line1, line2, line3}) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 2) line.remove_suffix(1);
    const std::string text = text::Strip(line, text::StripMode::Both);
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  if (!joined.empty()) MessageEcho(joined);
}

}  // namespace ui
