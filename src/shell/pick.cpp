#include "shell/pick.h"

#include "config/colours.h"
#include "config/session.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

bool PickResult::Confirmed() const { return ExitKey == ui::KeyEnter || ExitKey == ui::KeyMouseLeft; }
bool PickResult::Cancelled() const { return ExitKey == ui::KeyEsc || ExitKey == ui::KeyF10; }

void PreparePickList() {
  const config::ColourRoles& c = config::Colours;
  ui::PickListSettings& s = ui::PickSettings;
  s.PickColumn = 0;
  s.PickColumnIsLeft = true;
  s.PickRow = 3;
  s.PickRows = 19;
  s.PickWidth = 47;
  s.PickEscEnds = true;
  s.PickFrameStyle = Session.FrameStyle;
  s.PickColours = {c.ListFrameColour.Fg, c.ListFrameColour.Bg, c.ListColour.Fg,      c.ListColour.Bg,
                   c.ListBarColour.Fg,   c.ListBarColour.Bg,   c.ListTitleColour.Fg, c.ListTitleColour.Bg,
                   c.FirstLetterColour.Fg};
  s.PickMulti = true;
  s.PickKeyHook = ui::PickListHelp;
}

PickResult PickLines(const std::vector<std::string>& lines, const std::string& topTitle,
                     const std::string& bottomTitle) {
  PreparePickList();
  ui::PickListSettings& s = ui::PickSettings;
  s.PickTopTitle = topTitle;
  s.PickBottomTitle = bottomTitle;
  const int count = static_cast<int>(lines.size());
  // A short list stands in the middle of the screen.
  if (count + 1 < s.PickRows) s.PickRow += (s.PickRows - count - 1) / 2 + 1;
  ui::ScreenImage under = ui::SaveScreen();
  ui::PickList(lines, 47, count);
  ui::RestoreScreen(under);
  s.PickRow = 3;
  PickResult result;
  result.ExitKey = ui::PickExitKey;
  for (int i = 1; i <= count && i <= ui::kPickMaxMarks; ++i)
    if (ui::PickMarked(i)) result.Marked.push_back(static_cast<std::size_t>(i - 1));
  return result;
}

void NothingFoundBox() {
  ui::MessageBox(12, std::string("  Keine Datei gefunden bzw. Archiv leer.  ") + '\x01', "", "", ui::PalYellow, 15,
                 ui::PalRed, true, 0);
}

}  // namespace shell
