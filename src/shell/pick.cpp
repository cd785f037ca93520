/*
 * Shows pick lists with the shell's common layout and makes archive member names distinguishable
 * in them. PickLines has PreparePickList fill the global ui::PickSettings, adjusts them for its
 * caller, runs the list and turns the marks into indexes. DistinctMemberNames works apart from
 * that state and yields one text per member, in the same order.
 */
#include "shell/pick.h"

#include <algorithm>
#include <map>

#include "config/colours.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

// Other exit keys are neither confirmed nor cancelled, so callers should test for the case they
// need.
bool PickResult::Confirmed() const { return ExitKey == ui::KeyEnter || ExitKey == ui::KeyMouseLeft; }
bool PickResult::Cancelled() const { return ExitKey == ui::KeyEsc || ExitKey == ui::KeyF10; }

// The settings are global and keep what the last list left in them, so the defaults are set anew
// before each list in PickLines.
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
                     const std::string& bottomTitle, const PickLayout& layout) {
  PreparePickList();
  ui::PickListSettings& s = ui::PickSettings;
  s.PickWidth = layout.BoxWidth;
  s.PickColumn = layout.Column;
  s.PickTopTitle = topTitle;
  s.PickBottomTitle = bottomTitle;
  // With 5 lines and 19 rows the box moves down by (19 - 5 - 1) / 2 + 1 = 7, from row 3 to row 10.
  const int count = static_cast<int>(lines.size());
  // A short list stands in the middle of the screen.
  if (count + 1 < s.PickRows) s.PickRow += (s.PickRows - count - 1) / 2 + 1;
  ui::ScreenImage under = ui::SaveScreen();
  ui::PickList(lines, layout.ItemWidth, count);
  ui::RestoreScreen(under);
  // Undoes the centring, so that the shifted row does not linger in the global settings.
  s.PickRow = 3;
  PickResult result;
  result.ExitKey = ui::PickExitKey;
  // Marks count from 1 and the returned indexes from 0; lines beyond kPickMaxMarks can't be
  // reported as marked.
  for (int i = 1; i <= count && i <= ui::kPickMaxMarks; ++i)
    if (ui::PickMarked(i)) result.Marked.push_back(static_cast<std::size_t>(i - 1));
  return result;
}

namespace {

constexpr std::size_t kNameColumns = 12;

// For each name: whether it occurs more than once.
std::vector<bool> Repeated(const std::vector<std::string>& names) {
  std::map<std::string, int> counts;
  for (const std::string& name : names) ++counts[name];
  std::vector<bool> repeated;
  for (const std::string& name : names) repeated.push_back(counts[name] > 1);
  return repeated;
}

std::string StoredForm(const archive::ArchiveEntry& member) {
  std::string stored = member.StoredName.empty() ? member.Name : member.StoredName;
  // A name from a Unix host is UTF-8; shown in CP437 where it can be spelt there.
  if (std::string cp437; text::Utf8ToCp437Exact(stored, cp437)) stored = cp437;
  // One separator for all hosts, so that the same path does not look different by its slashes.
  std::replace(stored.begin(), stored.end(), '/', '\\');
  if (stored.size() <= kNameColumns) return stored;
  // Keeps the last 11 characters behind the mark, 12 in all: "SOURCE\MAIN\README.TXT" ends up as
  // the mark and "\README.TXT".
  return "\x11" + stored.substr(stored.size() - (kNameColumns - 1));  // ◄ and the end
}

}  // namespace

// Works in two stages: names that clash are first replaced by the end of their stored path, and
// those that still clash get a number. Names that are unique from the start stay as they are.
std::vector<std::string> DistinctMemberNames(const std::vector<archive::ArchiveEntry>& members) {
  std::vector<std::string> names;
  for (const archive::ArchiveEntry& member : members) names.push_back(member.Name.substr(0, kNameColumns));
  std::vector<bool> repeated = Repeated(names);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (repeated[i]) names[i] = StoredForm(members[i]);
  // Counted again because shortened paths can coincide too, for example when they differ only in
  // their first directories.
  repeated = Repeated(names);
  std::map<std::string, int> numbers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!repeated[i]) continue;
    // The counter runs per clashing name, starting at 1.
    const std::string number = "~" + std::to_string(++numbers[names[i]]);
    // The name gives way to the number to stay within 12 columns: "LONGNAME.TXT" becomes
    // "LONGNAME.T~1", while "ABC.TXT" has room and becomes "ABC.TXT~1".
    names[i] = names[i].substr(0, kNameColumns - number.size()) + number;
  }
  return names;
}

void NothingFoundBox() {
  ui::MessageBox(12, std::string("  Keine Datei gefunden bzw. Archiv leer.  ") + '\x01', "", "", ui::PalYellow, 15,
                 ui::PalRed, true, 0);
}

}  // namespace shell
