// The text screen: 80 x 25 cells of CP437 character and attribute, written cell by cell.
// Everything draws into this buffer; the backend (backend.h) shows it.
// Columns and rows count from 1. Writes outside the screen are dropped, never wrapped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/keys.h"

namespace ui {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;
extern int ScreenLines;  // rows of the text window, always 25 here

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const Cell&) const = default;
};
using ScreenCells = std::array<Cell, kScreenCols * kScreenRows>;

// The cells as they stand. Backends read them; tests inspect them.
const ScreenCells& Cells();
// A copy of the whole screen and a way to put it back (cursor included).
struct ScreenImage {
  ScreenCells cells;
  int cursorCol = 1, cursorRow = 1, cursorStart = 6, cursorEnd = 7;
};
ScreenImage SaveScreen();
void RestoreScreen(const ScreenImage& image);
// Every cell blank in light grey on black, cursor to 1,1.
void ResetScreenCells();

// Attributes: bits 0-3 foreground, 4-6 background, bit 7 blink.
unsigned char MakeAttr(int fg, int bg);      // bg * 16 + fg (bg >= 8 therefore blinks)
unsigned char ComposeAttr(int fg, int bg);   // (bg mod 8) * 16 + fg mod 16: never blinks
int ForegroundOf(unsigned char attr);        // attr mod 16, plus 128 when it blinks
int BackgroundOf(unsigned char attr);        // (attr div 16) mod 8

// The colours that are the same on every screen (the palette's below follow ColourScreen).
constexpr int kBlack = 0, kBlue = 1, kRed = 4, kLightGrey = 7, kLightRed = 12, kYellow = 14, kWhite = 15;
constexpr int kBlink = 128;  // added to a foreground colour

// Colour screen or monochrome, and the palette that follows from it.
extern bool ColourScreen;
extern bool SnowCheck;  // always false: there is no CGA to wait for
extern int PalBlue, PalGreen, PalCyan, PalRed, PalMagenta, PalBrown, PalYellow;
// Sets ColourScreen and chooses the palette for it.
void SetColourScreen(bool colour);

// Cell writing. None of these moves the cursor; text longer than 80 characters is cut to 80.
void PutText(int col, int row, unsigned char attr, std::string_view text);
void PutTextKeepAttr(int col, int row, std::string_view text);
void PutTextColours(int col, int row, int fg, int bg, std::string_view text);
void PutTextCentred(int row, int fg, int bg, std::string_view text);  // from column 40 - len div 2
void PutTextBetween(int col1, int col2, int row, int fg, int bg, std::string_view text);
void PaintAttr(int col1, int row1, int col2, int row2, int fg, int bg);
void BlankArea(int col1, int row1, int col2, int row2, int fg, int bg);
void FillArea(int col1, int row1, int col2, int row2, int fg, int bg, char ch);
// Shows the text growing from its last character, each step in random colours, 50 ms apart.
void PutTextReveal(int col, int row, std::string_view text);
// Writes to the right, or downwards for mode 'v'/'V'; col 0 writes at the cursor. Afterwards the
// cursor stands right of the last character written.
void PutTextDirect(char mode, std::string_view text, int col, int row, unsigned char attr);
// Reading back (blank / 0 outside the screen).
char ReadScreenChar(int col, int row);
unsigned char ReadScreenAttr(int col, int row);
// Characters of a row, columns col..col+len-1 (CP437).
std::string ScreenText(int row, int col = 1, int len = kScreenCols);

// Cursor. Shape is start and end scan line as on a PC; start = end = 0 hides it.
void GotoCell(int col, int row);
int CursorCol();
int CursorRow();
void SetCursorShape(int start, int end);
int CursorStart();
int CursorEnd();
void CursorNormal();  // 6-7 colour, 12-13 monochrome
void CursorBig();     // 4-7 colour, 8-13 monochrome (overwrite mode)
void CursorHidden();
bool CursorVisible();

// Plain text output at the cursor, as a DOS program writes before and after child programs.
extern int DosScreenColour;  // foreground of the DOS screen; the shell sets it from its configuration
void SetTextColours(int fg, int bg);
void UseDosColours();                 // DosScreenColour on black
unsigned char TextAttr();              // the colours of plain text output as one attribute
void ClearInColours(int fg, int bg);  // sets the colours and clears the screen, cursor to 1,1
void ClearDosScreen();                // clears in DosScreenColour on black
void FullWindow();                    // the whole 80 x 25 screen is the output area again
// Writes at the cursor in the current colours, wrapping at column 80 and scrolling at the last row.
void WriteText(std::string_view text);
void WriteLine(std::string_view text = {});
// "Bitte beliebige Taste drücken ...." centred on row 25; waits for a key (ms 0) or at most ms.
// Returns the key, KeyNone when the time ran out.
Key AnyKeyPrompt(int fg, int bg, int ms);

}  // namespace ui
