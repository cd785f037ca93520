// The bytes that take a terminal from one frame to the next: only the cells that changed, the
// cursor moved the short way, and of the colours and attributes only what changes. Pure: the
// terminal's escape sequences come in from its terminfo entry.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/screen.h"

namespace ui {

// How a terminal draws one cell: its colour numbers (-1: none set, the terminal's own) and
// attributes.
struct Rendition {
  int Fg = -1, Bg = -1;
  bool Bold = false, Dim = false, Blink = false, Reverse = false, Invisible = false;
  bool operator==(const Rendition&) const = default;
};

// What the terminal can show: 16 colours, 8 (bright ones in bold) or none (reverse and bold).
enum class ColourMode { Sixteen, Eight, None };

// The rendition of a DOS attribute (foreground, background, blink bit 7).
Rendition RenditionOf(unsigned char attr, ColourMode mode);

// The escape sequences of one terminal.
struct TerminalCodes {
  std::string Reset;  // every attribute and colour off
  std::string Bold, Dim, Blink, Reverse, Invisible;  // empty where the terminal has none
  std::vector<std::string> Foreground, Background;   // by colour number
  // The colour sequences are SGR 30-37/90-97 and 40-47, so that both go into one sequence.
  bool AnsiColours = false;
  std::function<std::string(int row, int col)> MoveTo;  // 1-based
  std::function<std::string(int col)> ColumnTo;         // within the row; may be empty
  bool LastCellScrolls = false;  // writing the bottom right cell scrolls the screen
};

class FrameEncoder {
 public:
  FrameEncoder(TerminalCodes codes, ColourMode mode);

  // Others have written to the terminal: where the cursor stands and what rendition is in
  // force are not known any more.
  void Forget();
  // The bytes that turn `shown` into `next` on the terminal.
  std::string Frame(const ScreenCells& shown, const ScreenCells& next);
  // The bytes that put the cursor at (col, row); none when it stands there.
  std::string CursorTo(int col, int row);

 private:
  void Move(std::string& out, int row, int col);
  void Render(std::string& out, const Rendition& want);
  void Put(std::string& out, int row, int col, const Cell& cell);
  // Writing the unchanged cells [from, to) of a row costs fewer bytes than moving over them.
  bool CheaperToWrite(const ScreenCells& next, int row, int from, int to) const;

  TerminalCodes codes_;
  ColourMode mode_;
  std::array<std::string, 256> glyphs_;  // UTF-8 of each CP437 character
  int row_ = 0, col_ = 0;                // where the cursor stands; 0: not known
  bool renditionKnown_ = false;
  Rendition current_;
};

}  // namespace ui
