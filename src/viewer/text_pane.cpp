/*
 * Writes lines into a screen rectangle and scrolls it by copying cells back from the screen, so no
 * text is stored here. After each WriteLine, row_ stands on a blank bottom row or above it.
 */
#include "viewer/text_pane.h"

#include "ui/screen.h"

namespace viewer {

TextPane::TextPane(int col1, int row1, int col2, int row2, int fg, int bg)
    : col1_(col1), row1_(row1), col2_(col2), row2_(row2), fg_(fg), bg_(bg), row_(row1) {}

void TextPane::WriteLine(std::string_view text) {
  const auto width = static_cast<std::size_t>(col2_ - col1_ + 1);
  ui::PutTextColours(col1_, row_, fg_, bg_, text.substr(0, std::min(text.size(), width)));
  if (row_ < row2_)
    ++row_;
  else
    ScrollUp();
}

void TextPane::ScrollUp() {
  // Runs from the top down so that each row is read before it is overwritten.
  for (int row = row1_; row < row2_; ++row)
    for (int col = col1_; col <= col2_; ++col) {
      const char ch = ui::ReadScreenChar(col, row + 1);
      ui::PutText(col, row, ui::ReadScreenAttr(col, row + 1), std::string_view(&ch, 1));
    }
  ui::BlankArea(col1_, row2_, col2_, row2_, fg_, bg_);
}

}  // namespace viewer
