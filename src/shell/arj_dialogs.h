// Colours and helpers shared by the one-line dialogs of the ARJ functions.
#pragma once

#include <string>
#include <string_view>

#include "ui/keys.h"

namespace shell {

struct ArjDialogColourSet {
  int Fg = 15;
  int Bg = 1;
};
// The input colours of the one-line dialogs; the shell sets them from its colour table.
extern ArjDialogColourSet ArjDialogColours;

// True for Esc, F10 and the right mouse button: the key cancels.
bool IsCancelKey(ui::Key key);

// A window from column 2, row 14 to column 78, row 16 with `title` at column 4 of row 15 and a
// text field of `length` columns right after it. Returns the key that ended the field; `text`
// changes only when the field stored it.
ui::Key AskLine(std::string_view title, int length, std::string& text);

}  // namespace shell
