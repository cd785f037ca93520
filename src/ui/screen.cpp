/*
 * Keeps the text screen as an array of cells, each a character and an attribute, together with a
 * cursor and the current text colours. Drawing calls change only this array; UpdateScreen and the
 * backend are separate. Positioned output such as PutText takes its own colours and leaves the
 * cursor alone, while WriteText and WriteLine print at the cursor in the text colours, wrapping
 * and scrolling. Columns and rows count from 1, and whatever falls outside the screen is dropped.
 * While the screen is suspended, plain text goes to the backend instead.
 */
#include "ui/screen.h"

#include <algorithm>
#include <random>

#include "ui/backend.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace ui {

int ScreenLines = kScreenRows;
bool ColourScreen = true;
bool SnowCheck = false;
int PalBlue = 1, PalGreen = 2, PalCyan = 3, PalRed = 4, PalMagenta = 5, PalBrown = 6, PalYellow = 14;
int DosScreenColour = 7;

namespace {
ScreenCells screen;
int cursorCol = 1, cursorRow = 1, cursorStart = 6, cursorEnd = 7;
int textFg = 7, textBg = 0;  // colours of plain text output

// Tests against the full kScreenRows, not ScreenLines, so drawing below a reduced ScreenLines
// still takes effect.
bool OnScreen(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}
// Column 1 of row 2 is index 80. The null result off the screen is what clips the text functions,
// so callers must test it.
Cell* CellAt(int col, int row) {
  if (!OnScreen(col, row)) return nullptr;
  return &screen[static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1))];
}
std::string_view CutTo80(std::string_view text) { return text.substr(0, std::min<std::size_t>(text.size(), kScreenCols)); }

template <typename F>
void ForEachCell(int col1, int row1, int col2, int row2, F f) {
  // The limits are clipped before the loop, so CellAt cannot return null here. A rectangle with
  // swapped corners does nothing.
  for (int row = std::max(row1, 1); row <= std::min(row2, kScreenRows); ++row)
    for (int col = std::max(col1, 1); col <= std::min(col2, kScreenCols); ++col) f(*CellAt(col, row));
}
}  // namespace

const ScreenCells& Cells() { return screen; }

// Covers the cells, cursor position and cursor shape, but not the colours set by SetTextColours.
ScreenImage SaveScreen() { return {screen, cursorCol, cursorRow, cursorStart, cursorEnd}; }

void RestoreScreen(const ScreenImage& image) {
  screen = image.cells;
  cursorCol = image.cursorCol;
  cursorRow = image.cursorRow;
  cursorStart = image.cursorStart;
  cursorEnd = image.cursorEnd;
}

void ResetScreenCells() {
  screen.fill(Cell{});
  cursorCol = cursorRow = 1;
}

// Nothing is masked, so a foreground of 128 or more sets the blink bit: (135, 1) gives 151.
// ComposeAttr drops that bit and gives 23.
unsigned char MakeAttr(int fg, int bg) { return static_cast<unsigned char>(bg * 16 + fg); }
unsigned char ComposeAttr(int fg, int bg) { return static_cast<unsigned char>((bg % 8) * 16 + fg % 16); }
// Returns the blink bit as 128 on top of the colour, so MakeAttr applied to this and BackgroundOf
// gives the same attribute again: 151 splits into 135 and 1.
int ForegroundOf(unsigned char attr) { return attr % 16 + (attr > 127 ? 128 : 0); }
int BackgroundOf(unsigned char attr) { return (attr / 16) % 8; }

// Affects only later drawing; cells already on the screen keep their attributes.
void SetColourScreen(bool colour) {
  ColourScreen = colour;
  if (colour) {
    PalBlue = 1, PalGreen = 2, PalCyan = 3, PalRed = 4, PalMagenta = 5, PalBrown = 6, PalYellow = 14;
  } else {
    PalBlue = 0, PalGreen = 7, PalCyan = 7, PalRed = 7, PalMagenta = 7, PalBrown = 7, PalYellow = 15;
  }
}

// Clips each character separately, so a text starting at column -1 loses its first two characters
// and shows the rest.
void PutText(int col, int row, unsigned char attr, std::string_view text) {
  text = CutTo80(text);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Cell* c = CellAt(col + static_cast<int>(i), row)) *c = {static_cast<unsigned char>(text[i]), attr};
}

void PutTextKeepAttr(int col, int row, std::string_view text) {
  text = CutTo80(text);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Cell* c = CellAt(col + static_cast<int>(i), row)) c->ch = static_cast<unsigned char>(text[i]);
}

void PutTextColours(int col, int row, int fg, int bg, std::string_view text) {
  PutText(col, row, MakeAttr(fg, bg), text);
}

void PutTextCentred(int row, int fg, int bg, std::string_view text) {
  text = CutTo80(text);
  // A text of 10 characters occupies columns 35 to 44.
  PutTextColours(40 - static_cast<int>(text.size()) / 2, row, fg, bg, text);
}

void PutTextBetween(int col1, int col2, int row, int fg, int bg, std::string_view text) {
  text = CutTo80(text);
  const int width = col2 - col1 + 1;
  const int len = static_cast<int>(text.size());
  // A text wider than the range starts at col1 and runs past col2. Between columns 5 and 75, 31
  // characters start at 5 + (71 - 31) / 2 = 25.
  PutTextColours(len < width ? col1 + (width - len) / 2 : col1, row, fg, bg, text);
}

void PaintAttr(int col1, int row1, int col2, int row2, int fg, int bg) {
  const unsigned char attr = MakeAttr(fg, bg);
  ForEachCell(col1, row1, col2, row2, [attr](Cell& c) { c.attr = attr; });
}

void BlankArea(int col1, int row1, int col2, int row2, int fg, int bg) {
  FillArea(col1, row1, std::min(col2, kScreenCols), row2, fg, bg, ' ');
}

void FillArea(int col1, int row1, int col2, int row2, int fg, int bg, char ch) {
  const Cell fill{static_cast<unsigned char>(ch), MakeAttr(fg, bg)};
  ForEachCell(col1, row1, col2, row2, [fill](Cell& c) { c = fill; });
}

void PutTextReveal(int col, int row, std::string_view text) {
  static std::minstd_rand random{std::random_device{}()};
  std::uniform_int_distribution<int> colour(1, 15);
  text = CutTo80(text);
  // Draws an ever longer tail of the text at the same column, so it seems to push in from the left
  // edge until it is complete. The call blocks for one pause per character. Colour 0 is left out
  // of the range because it would be invisible on background 0.
  for (std::size_t i = text.size(); i >= 1; --i) {
    PutTextColours(col, row, colour(random), 0, text.substr(i - 1));
    UpdateScreen();
    CurrentBackend().Sleep(50);
  }
}

// Column 0 means the cursor position, and row is then ignored. The cursor ends to the right of the
// last character, in vertical mode too, and an empty text still moves it to the start position.
void PutTextDirect(char mode, std::string_view text, int col, int row, unsigned char attr) {
  if (col == 0) {
    col = cursorCol;
    row = cursorRow;
  }
  const bool down = mode == 'v' || mode == 'V';
  int c = col, r = row;
  for (char ch : text) {
    if (Cell* cell = CellAt(c, r)) *cell = {static_cast<unsigned char>(ch), attr};
    cursorCol = c + 1;
    cursorRow = r;
    if (down) ++r; else ++c;
  }
  if (text.empty()) GotoCell(col, row);
}

char ReadScreenChar(int col, int row) {
  const Cell* c = CellAt(col, row);
  return c ? static_cast<char>(c->ch) : ' ';
}

unsigned char ReadScreenAttr(int col, int row) {
  const Cell* c = CellAt(col, row);
  return c ? c->attr : 0;
}

std::string ScreenText(int row, int col, int len) {
  std::string out;
  for (int i = 0; i < len; ++i) out += ReadScreenChar(col + i, row);
  return out;
}

// Not clipped; WriteText brings an outlying position back onto the screen itself.
void GotoCell(int col, int row) {
  cursorCol = col;
  cursorRow = row;
}
int CursorCol() { return cursorCol; }
int CursorRow() { return cursorRow; }
void SetCursorShape(int start, int end) {
  cursorStart = start;
  cursorEnd = end;
}
int CursorStart() { return cursorStart; }
int CursorEnd() { return cursorEnd; }
// The lines differ because a monochrome character cell is taller than a colour one. The pair 0, 0
// is reserved for the hidden cursor.
void CursorNormal() { ColourScreen ? SetCursorShape(6, 7) : SetCursorShape(12, 13); }
void CursorBig() { ColourScreen ? SetCursorShape(4, 7) : SetCursorShape(8, 13); }
void CursorHidden() { SetCursorShape(0, 0); }
bool CursorVisible() { return !(cursorStart == 0 && cursorEnd == 0); }

void SetTextColours(int fg, int bg) {
  textFg = fg;
  textBg = bg;
}
void UseDosColours() { SetTextColours(DosScreenColour, 0); }
unsigned char TextAttr() { return MakeAttr(textFg, textBg); }
void ClearInColours(int fg, int bg) {
  // The colours stay set afterwards, so later plain text matches the cleared screen.
  SetTextColours(fg, bg);
  BlankArea(1, 1, kScreenCols, kScreenRows, fg, bg);
  GotoCell(1, 1);
}
void ClearDosScreen() { ClearInColours(DosScreenColour, 0); }
void FullWindow() { ScreenLines = kScreenRows; }

namespace {
void NewLine() {
  cursorCol = 1;
  if (cursorRow < kScreenRows) {
    ++cursorRow;
    return;
  }
  // Scrolls by one row. Copying forwards is correct for this overlap because the target lies
  // before the source. The new bottom row takes the current text colours.
  std::copy(screen.begin() + kScreenCols, screen.end(), screen.begin());
  std::fill(screen.end() - kScreenCols, screen.end(), Cell{' ', MakeAttr(textFg, textBg)});
}
}  // namespace

void WriteText(std::string_view text) {
  // While a child's output is on the terminal, plain text goes there, under it.
  if (ScreenSuspended()) {
    CurrentBackend().WriteSuspendedText(text);
    return;
  }
  if (!OnScreen(1, cursorRow)) cursorRow = std::clamp(cursorRow, 1, kScreenRows);
  for (char ch : text) {
    // The wrap waits for the next character: after 80 characters the cursor rests at column 81, so
    // a full line in WriteLine causes one line break, not two. A line feed within the text is
    // stored as an ordinary cell.
    if (cursorCol > kScreenCols) NewLine();
    if (Cell* c = CellAt(std::max(cursorCol, 1), cursorRow)) *c = {static_cast<unsigned char>(ch), MakeAttr(textFg, textBg)};
    ++cursorCol;
  }
}

void WriteLine(std::string_view text) {
  WriteText(text);
  if (ScreenSuspended()) CurrentBackend().WriteSuspendedText("\n");
  else NewLine();
}

Key AnyKeyPrompt(int fg, int bg, int ms) {
  using namespace text::literals;
  CursorHidden();
  // The 39 - length / 2 blanks in the suspended case put the text in the same column as
  // PutTextCentred, which starts at 40 - length / 2.
  const std::string_view prompt = "Bitte beliebige Taste drücken ...."_dos;
  // After a child program the terminal may still show the child's output: ask there.
  if (ScreenSuspended()) CurrentBackend().WriteSuspendedLine(text::FillString(' ', 39 - static_cast<int>(prompt.size()) / 2) + std::string(prompt), MakeAttr(fg, bg));
  else PutTextCentred(kScreenRows, fg, bg, prompt);
  Key key = KeyNone;
  // With ms 0 there is no time limit. Afterwards the cursor gets its normal shape, whatever it was
  // before, and the prompt stays on the screen.
  if (ms != 0) key = ReadKeyTimed(ms);
  else key = ReadKeyNoMotion();
  CursorNormal();
  return key;
}

}  // namespace ui
