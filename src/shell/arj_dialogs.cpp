/*
 * Draws the one-line prompt behind the password, parameter and ARJ_SW questions and returns the
 * key that ended it, which callers test with IsCancelKey.
 */
#include "shell/arj_dialogs.h"

#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {

ArjDialogColourSet ArjDialogColours;

bool IsCancelKey(ui::Key key) { return key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight; }

ui::Key AskLine(std::string_view title, int length, std::string& text) {
  const ArjDialogColourSet& c = ArjDialogColours;
  ui::OpenWindow(2, 14, 78, 16, c.Fg, c.Bg, ui::WindowStyle);
  ui::PutTextColours(4, 15, c.Fg, c.Bg, title);
  // The size counts bytes, so a title of 35 one-byte characters starts the field at column 39.
  ui::ReadText(4 + static_cast<int>(title.size()), 15, length, text);
  const ui::Key key = ui::LastExitKey;
  ui::CursorHidden();
  ui::CloseWindow();
  return key;
}

}  // namespace shell
