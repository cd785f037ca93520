/*
 * Asks for one line of text in a window of its own and tells the caller whether it was confirmed.
 * The input layer's settings are global, so FieldColours changes them for the inner block and its
 * destructor puts them back before the window closes.
 */
#include "shell/tool_prompt.h"

#include "config/colours.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {

FieldColours::FieldColours(int fg, int bg) : savedFg_(ui::InputSettings.FieldFg), savedBg_(ui::InputSettings.FieldBg) {
  ui::InputSettings.FieldFg = fg;
  ui::InputSettings.FieldBg = bg;
}

FieldColours::~FieldColours() {
  ui::InputSettings.FieldFg = savedFg_;
  ui::InputSettings.FieldBg = savedBg_;
}

bool ReadToolField(std::string_view label, int length, std::string& value, FieldCase fieldCase,
                   std::string_view title) {
  const config::ColourRoles& c = config::Colours;
  ui::OpenWindow(2, 13, 78, 15, c.MainMenuFrameColour.Fg, c.MainMenuFrameColour.Bg, ui::WindowStyle);
  if (!title.empty()) ui::PutTextBetween(4, 76, 13, c.ListBarColour.Fg, c.ListBarColour.Bg, title);
  ui::PutTextColours(4, 14, c.SubBarColour.Fg, c.SubBarColour.Bg, label);
  {
    FieldColours colours(0, ui::PalCyan);
    // The label's length sets the column: 14 characters give 4 + 14 + 2 = 20.
    const int col = 4 + static_cast<int>(label.size()) + 2;
    if (fieldCase == FieldCase::Upper)
      ui::ReadTextUpper(col, 14, length, value);
    else
      ui::ReadText(col, 14, length, value);
  }
  ui::CloseWindow();
  const bool cancelled = ui::LastExitKey == ui::KeyEsc || ui::LastExitKey == ui::KeyF10 ||
                         ui::LastExitKey == ui::KeyMouseRight;
  // Cleared whichever key ended the field, after LastExitKey has been judged.
  ui::AbortAll = false;
  return !cancelled;
}

}  // namespace shell
