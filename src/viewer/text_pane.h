// A scrolling text area inside a window: lines are written one below the other, and at the
// bottom row the area scrolls up by one row, as DOS text output does inside a text window.
#pragma once

#include <string_view>

namespace viewer {

class TextPane {
 public:
  TextPane(int col1, int row1, int col2, int row2, int fg, int bg);
  // Writes the line (cut to the width) at the current row and moves to the next row.
  void WriteLine(std::string_view text);
  int CurrentRow() const { return row_; }

 private:
  void ScrollUp();

  int col1_, row1_, col2_, row2_, fg_, bg_;
  int row_;
};

}  // namespace viewer
