/*
 * Turns a table of text lines into a bar with drop-down boxes and runs it until the user chooses
 * or leaves. RunMenu has ParseMenu check and split the table, then hands the result to a
 * MenuSession, which snapshots the screen before drawing anything. Its key loop passes each key
 * through the hook, then moves the bar, opens or closes a box, or ends. Boxes are erased by
 * copying cells back from the snapshot; the bar itself is left standing on return. Positions are
 * recomputed from MenuSettings on each draw, so the settings must stay unchanged while a menu
 * runs.
 */
#include "ui/menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace ui {

using namespace text::literals;

MenuSettingsRecord MenuSettings;
int MenuDropRows = 22;
bool MenuQuit = false;
MenuKeyHookFn MenuKeyHook;
std::function<void()> MenuCloseHook;

namespace {

// Does not return, so the path in RunMenu that hands back main index 0 is reached only with a
// replaced or empty handler.
void ExitOnMenuError(int /*error*/, std::string_view message) {
  DoneScreen();  // the message must land on the normal terminal screen
  const std::string text = "\n" + text::Cp437ToUtf8(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  std::exit(kMenuErrorExitCode);
}

}  // namespace

MenuErrorHandlerFn MenuErrorHandler = ExitOnMenuError;

// The colours depend on ColourScreen at the moment of the call, so the screen type has to be set
// first. The key and close hooks are dropped and the exiting error handler comes back, so custom
// ones must be installed after this.
void ResetMenuSettings() {
  MenuSettings = MenuSettingsRecord{};
  if (!ColourScreen) {
    MenuSettings.Entry = {7, 0};
    MenuSettings.Frame = {7, 0};
    MenuSettings.HotKey = {15, 0};
    MenuSettings.BarHighlight = {15, 7};
    MenuSettings.SubHighlight = {0, 7};
  }
  MenuDropRows = 22;
  MenuQuit = false;
  MenuKeyHook = nullptr;
  MenuCloseHook = nullptr;
  MenuErrorHandler = ExitOnMenuError;
}

// The numbers match the results of ParseMenu; an unknown number gives an empty text.
std::string_view MenuErrorMessage(int error) {
  switch (error) {
    case 1: return "Menü-Definiton muß mit Main (\"\\\") beginnen"_dos;
    case 2: return "Hauptmenü-Definition muß wenigstens 1 Zeichen lang sein"_dos;
    case 3: return "Zu viele Hauptmenüpunkte."_dos;
    case 4: return "Zu viele Untermenüpunkte."_dos;
    case 5: return "Kein Menüendezeichen gefunden"_dos;
    case 6: return "Es müssen mindestens 2 Hauptmenüpunkte definiert sein"_dos;
    case 7: return "Hauptmenü paßt nicht in 80 Spalten"_dos;
    case 8: return "Kein Heap mehr, um Bildschirm zu sichern"_dos;
    default: return {};
  }
}

namespace {

constexpr unsigned char kUpperA = 142, kUpperO = 153, kUpperU = 154;

// Entry texts are CP437, where an umlaut is one byte above 127. The parameter is unsigned because
// plain char may be signed, and such codes would then compare as negative. Lower case letters do
// not count.
bool IsHotKeyChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == kUpperA || c == kUpperO || c == kUpperU;
}

int TextLength(const std::string& s) { return static_cast<int>(s.size()); }

// W: the bar's frame runs from the bar column to bar column + W.
int BarWidth(const ParsedMenu& menu) {
  // With Gap 2 and the entries "Datei" and "Ende" this gives 3 + 7 + 6 = 16. A bar at column 1
  // then has its frame in columns 1 and 17 and its texts in 4-8 and 11-14.
  int w = MenuSettings.Gap + 1;
  for (const auto& m : menu.Mains) w += TextLength(m.Text) + MenuSettings.Gap;
  return w;
}

}  // namespace

// In "neue Datei" the result is D, not n. The 0 for "none" is no hot key character itself, so an
// entry without hot key cannot match a key in Run.
char HotKeyOf(std::string_view text) {
  for (char c : text)
    if (IsHotKeyChar(static_cast<unsigned char>(c))) return c;
  return 0;
}

// On an error the entries read so far stay in menu, so the result is usable only after 0. The
// checks run line by line, and the first one that fails decides the number.
int ParseMenu(const MenuDefinition& definition, ParsedMenu& menu) {
  menu.Mains.clear();
  if (definition[0].empty() || definition[0][0] != '\\') return 1;
  bool ended = false;
  for (const std::string& line : definition) {
    if (line.empty()) continue;
    if (line[0] != '\\') {
      if (menu.Mains.empty()) return 1;
      MenuMainEntry& current = menu.Mains.back();
      // Tested before the push: 22 box lines are accepted, the 23rd gives error 4.
      if (static_cast<int>(current.Subs.size()) == kMaxSubEntries) return 4;
      current.Subs.push_back(line);
      current.SubWidth = std::max(current.SubWidth, TextLength(line));
      continue;
    }
    if (line.size() < 2) return 2;
    // The end line takes the slot after the last bar entry, so ten slots hold nine entries.
    if (static_cast<int>(menu.Mains.size()) + 1 > kMaxMainEntries + 1) return 3;
    // Only exactly two backslashes end the table. A longer line that starts with two becomes a bar
    // entry whose text begins with a backslash. Lines after the end are not looked at.
    if (line == "\\\\") {
      ended = true;
      break;
    }
    menu.Mains.push_back({line.substr(1), {}, 0});
  }
  // A table whose first line is already the end line also lands here.
  if (!ended || menu.Mains.empty()) return 5;
  if (menu.Mains.size() == 1) return 6;
  // The sum is the column of the right frame edge, so 80 still fits. It uses the current BarCol
  // and Gap, which must be set before parsing.
  if (MenuSettings.BarCol + BarWidth(menu) > kScreenCols) return 7;
  return 0;
}

namespace {

// The joint characters of a frame style: top tee, right tee, top-right corner, bottom tee,
// horizontal line, bottom-right corner.
struct Joints {
  char tee, rightTee, corner, bottomTee, line, bottomRight;
};

// Styles 5 to 9 share the joints of 0 to 4, so 6 uses those of 1. Any other value is taken as the
// character itself and used for all six joints: 42 gives '*' everywhere.
Joints JointsOf(int style) {
  if (style >= 5 && style <= 9) style -= 5;
  switch (style) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1: return {'\xC2', '\xB4', '\xBF', '\xC1', '\xC4', '\xD9'};
    case 2: return {'\xCB', '\xB9', '\xBB', '\xCA', '\xCD', '\xBC'};
    case 3: return {'\xD2', '\xB6', '\xB7', '\xD0', '\xC4', '\xBD'};
    case 4: return {'\xD1', '\xB5', '\xB8', '\xCF', '\xCD', '\xBE'};
    default: {
      const char c = static_cast<char>(style);
      return {c, c, c, c, c, c};
    }
  }
}

// State of one menu run. Bar and box entries count from 1, with 0 for none. The snapshot is taken
// in the constructor, so the object must be created before the bar is drawn.
class MenuSession {
 public:
  explicit MenuSession(ParsedMenu menu)
      : menu_(std::move(menu)), saved_(SaveScreen()), remembered_(menu_.Mains.size() + 1, 1) {}

  void Run(int& main, int& sub);

 private:
  int Count() const { return static_cast<int>(menu_.Mains.size()); }
  const MenuMainEntry& Entry(int a) const { return menu_.Mains[static_cast<std::size_t>(a - 1)]; }
  int SubCount(int a) const { return static_cast<int>(Entry(a).Subs.size()); }
  int BarRight() const { return MenuSettings.BarCol + BarWidth(menu_); }
  int EntryCol(int a) const;
  void BoxColumns(int a, int& x1, int& x2) const;
  int BoxTop() const { return MenuSettings.BarRow + 2; }

  void DrawBar();
  void DrawMain(int a, bool highlighted);
  void DrawSub(int j, bool highlighted);
  void OpenBox();
  void CloseBox();
  void RestoreRow(int row, int col1, int col2);
  void MoveMain(int a);
  void MoveSub(int j);

  // Must stay declared before remembered_: members are initialised in declaration order, and
  // remembered_ takes its size from the menu already moved in here.
  ParsedMenu menu_;
  ScreenImage saved_;
  // Last box line per bar entry, indexed from 1 with slot 0 unused; this is what puts the user
  // back on the same line when a box opens again.
  std::vector<int> remembered_;
  int a_ = 1;           // current bar entry
  int s_ = 0;           // current box entry, 0 without a box
  // Stays true on a bar entry without a box, while drawn_ is 0 there. Moving on to an entry with a
  // box then opens it at once.
  bool open_ = false;   // the box-open flag of the call
  int drawn_ = 0;       // the bar entry whose box is on the screen, 0 when none
};

// Each step adds the text length and one gap: with BarCol 1 and Gap 2, "Datei" starts at 1 + 2 + 1
// = 4 and the next entry at 4 + 5 + 2 = 11.
int MenuSession::EntryCol(int a) const {
  int x = MenuSettings.BarCol + MenuSettings.Gap + 1;
  for (int k = 1; k < a; ++k) x += TextLength(Entry(k).Text) + MenuSettings.Gap;
  return x;
}

void MenuSession::BoxColumns(int a, int& x1, int& x2) const {
  // The first box starts one column inside the bar, because with Gap 2 the general rule would put
  // its edge on the bar's own left edge. The 3 in x2 makes room for two frame columns and two
  // marker columns around the longest line.
  x1 = a == 1 ? MenuSettings.BarCol + 1 : EntryCol(a) - 3;
  x2 = x1 + Entry(a).SubWidth + 3;
  if (x2 > kScreenCols) {
    // Shifts the whole box left and keeps its width: columns 63 to 86 become 57 to 80.
    x1 -= x2 - kScreenCols;
    x2 = kScreenCols;
  }
}

void MenuSession::DrawMain(int a, bool highlighted) {
  const int x = EntryCol(a), y = MenuSettings.BarRow + 1;
  const std::string& text = Entry(a).Text;
  if (highlighted) {
    PutTextColours(x, y, MenuSettings.BarHighlight.fg, MenuSettings.BarHighlight.bg, text);
  } else {
    PutTextColours(x, y, MenuSettings.Entry.fg, MenuSettings.Entry.bg, text);
    // Without a hot key, hot holds npos here, so it may be used only behind the test that follows.
    const std::size_t hot = text.find(HotKeyOf(text));
    if (HotKeyOf(text) != 0)
      PaintAttr(x + static_cast<int>(hot), y, x + static_cast<int>(hot), y, MenuSettings.HotKey.fg, MenuSettings.HotKey.bg);
  }
  GotoCell(x, y);
}

void MenuSession::DrawBar() {
  const int c = MenuSettings.BarCol, r = MenuSettings.BarRow;
  DrawFilledFrame(c, r, BarRight(), r + 2, MenuSettings.Frame.fg, MenuSettings.Frame.bg, MenuSettings.FrameStyle);
  for (int a = 1; a <= Count(); ++a) DrawMain(a, false);
  // Drawn last, so it covers the plain version and leaves the cursor on the current entry.
  DrawMain(a_, true);
}

// Takes the columns from a_, so the box on the screen must be the one of a_. Both versions are two
// characters longer than the text, so the plain one wipes both markers of an earlier highlight.
void MenuSession::DrawSub(int j, bool highlighted) {
  int x1 = 0, x2 = 0;
  BoxColumns(a_, x1, x2);
  const int y = BoxTop() + j;
  const std::string& text = Entry(a_).Subs[static_cast<std::size_t>(j - 1)];
  if (highlighted) {
    PutTextColours(x1 + 1, y, MenuSettings.SubHighlight.fg, MenuSettings.SubHighlight.bg,
                   std::string(1, MenuSettings.MarkerLeft) + text + MenuSettings.MarkerRight);
  } else {
    PutTextColours(x1 + 1, y, MenuSettings.Entry.fg, MenuSettings.Entry.bg, " " + text + " ");
    if (const char hot = HotKeyOf(text)) {
      // The frame column and the marker column come before the text, hence x1 + 2.
      const int hx = x1 + 2 + static_cast<int>(text.find(hot));
      PaintAttr(hx, y, hx, y, MenuSettings.HotKey.fg, MenuSettings.HotKey.bg);
    }
  }
  GotoCell(x1 + 1, y);
}

void MenuSession::OpenBox() {
  // Set even when the entry has no box lines, so that MoveMain opens the box of the next entry
  // that has some.
  open_ = true;
  const int m = SubCount(a_);
  if (m == 0) return;
  int x1 = 0, x2 = 0;
  BoxColumns(a_, x1, x2);
  // The top edge of the box lies on the bottom frame row of the bar, which is why the corners are
  // replaced by joints below. With BarRow 1 and 4 lines the box covers rows 3 to 8.
  const int y1 = BoxTop(), y2 = y1 + m + 1, right = BarRight();
  const MenuColours f = MenuSettings.Frame;
  const Joints j = JointsOf(MenuSettings.FrameStyle);
  DrawFilledFrame(x1, y1, x2, y2, f.fg, f.bg, MenuSettings.FrameStyle);
  PutTextColours(x1, y1, f.fg, f.bg, std::string(1, j.tee));
  // The right end depends on where the box stops: inside the bar it hangs from the line, level
  // with the bar it joins the edge, and beyond the bar it gets a corner of its own while the bar's
  // edge runs down into the box's top line.
  if (x2 < right) {
    PutTextColours(x2, y1, f.fg, f.bg, std::string(1, j.tee));
  } else if (x2 == right) {
    PutTextColours(x2, y1, f.fg, f.bg, std::string(1, j.rightTee));
  } else {
    PutTextColours(x2, y1, f.fg, f.bg, std::string(1, j.corner));
    PutTextColours(right, y1, f.fg, f.bg, std::string(1, j.bottomTee));
  }
  if (x2 < kScreenCols) PaintAttr(x2 + 1, y1 + 1, x2 + 1, y2 + 1, ShadowColour, 0);
  PaintAttr(x1 + 2, y2 + 1, std::min(x2, kScreenCols - 1) + 1, y2 + 1, ShadowColour, 0);

  for (int k = 1; k <= m; ++k) DrawSub(k, false);
  // Run stores the caller's sub unchecked, so a line outside the box is turned into 1 here.
  s_ = remembered_[static_cast<std::size_t>(a_)];
  if (s_ < 1 || s_ > m) s_ = 1;
  DrawSub(s_, true);
  drawn_ = a_;
}

// The row test keeps the index inside the snapshot, which is stored row by row: row 4, column 1 is
// cell 3 * 80 = 240. The attribute byte is put back unchanged.
void MenuSession::RestoreRow(int row, int col1, int col2) {
  if (row < 1 || row > ScreenLines) return;
  for (int col = std::max(col1, 1); col <= std::min(col2, kScreenCols); ++col) {
    const Cell& cell = saved_.cells[static_cast<std::size_t>((row - 1) * kScreenCols + col - 1)];
    PutText(col, row, cell.attr, std::string(1, static_cast<char>(cell.ch)));
  }
}

// Works from drawn_ rather than a_ and leaves open_ alone, since MoveMain needs the flag to decide
// on reopening. Without a box on the screen it does nothing and the close hook is not called.
void MenuSession::CloseBox() {
  if (drawn_ == 0) return;
  int x1 = 0, x2 = 0;
  BoxColumns(drawn_, x1, x2);
  const int c = MenuSettings.BarCol, r = MenuSettings.BarRow, y1 = BoxTop(), right = BarRight();
  const MenuColours f = MenuSettings.Frame;
  const Joints j = JointsOf(MenuSettings.FrameStyle);
  // Turns the joints back into the bar's bottom line. If x2 lies beyond the bar, the line
  // character set there is replaced by the snapshot further down.
  PutTextColours(x1, y1, f.fg, f.bg, std::string(1, j.line));
  PutTextColours(x2, y1, f.fg, f.bg, std::string(1, j.line));
  // A box with m lines, shadow included, ends at row BarRow + m + 4, so a MenuDropRows below 22
  // must be at least the line count of the longest box. With BarRow 1 and MenuDropRows 5, rows 4
  // to 10 are restored.
  const int last = MenuDropRows >= 22 ? ScreenLines : std::min(r + MenuDropRows + 4, ScreenLines);
  for (int row = r + 3; row <= last; ++row) RestoreRow(row, c, kScreenCols);
  if (x2 >= right) {
    RestoreRow(y1, right + 1, kScreenCols);
    PutTextColours(right, y1, f.fg, f.bg, std::string(1, j.bottomRight));
  }
  // Has to happen before MoveMain sets s_ to 0, or the position in the box would be lost.
  remembered_[static_cast<std::size_t>(drawn_)] = s_;
  drawn_ = 0;
  if (MenuCloseHook) MenuCloseHook();
}

// The old box is closed before a_ changes, so the close hook still runs while the old entry is
// current. Moving to the same entry is allowed and just redraws it.
void MenuSession::MoveMain(int a) {
  const bool reopen = open_;
  CloseBox();
  DrawMain(a_, false);
  a_ = a;
  DrawMain(a_, true);
  s_ = 0;
  if (reopen) OpenBox();
}

// Redraws only the two lines involved. Without a box on the screen the call is ignored.
void MenuSession::MoveSub(int j) {
  if (drawn_ == 0 || j == s_) return;
  DrawSub(s_, false);
  s_ = j;
  DrawSub(s_, true);
}

// main and sub are input too: main outside 1..Count starts at the first entry, and a sub other
// than 0 opens the box at once on that line.
void MenuSession::Run(int& main, int& sub) {
  a_ = (main < 1 || main > Count()) ? 1 : main;
  remembered_[static_cast<std::size_t>(a_)] = sub;
  DrawBar();
  if (sub != 0) OpenBox();
  if (SubCount(a_) == 0) s_ = 0;

  enum class End { None, Chosen, Left, Quit } end = End::None;
  while (end == End::None) {
    Key key = ReadKey();
    // The hook gets the key before upper-casing and may replace it. s_ keeps its value after Esc
    // has closed a box, so open_ decides whether the hook sees it.
    if (MenuKeyHook) MenuKeyHook(key, a_, open_ ? s_ : 0);
    key = static_cast<Key>(text::UpCaseChar(static_cast<char>(key)));
    const int n = Count(), m = SubCount(a_);

    // In an open box a hot key chooses the line at once. In the bar it only moves there and opens
    // the box, so an entry without one still needs Enter. With equal hot keys the first entry
    // wins.
    if (IsHotKeyChar(key)) {
      if (open_) {
        for (int j = 1; j <= m; ++j)
          if (HotKeyOf(Entry(a_).Subs[static_cast<std::size_t>(j - 1)]) == static_cast<char>(key)) {
            MoveSub(j);
            end = End::Chosen;
            break;
          }
      } else {
        for (int a = 1; a <= n; ++a)
          if (HotKeyOf(Entry(a).Text) == static_cast<char>(key)) {
            MoveMain(a);
            if (SubCount(a) > 0) OpenBox();
            break;
          }
      }
    } else {
      switch (key) {
        case KeyEnter:
        case KeySpace:
        case KeyMouseLeft:
          // An entry without a box can be chosen straight from the bar.
          if (open_ || m == 0) end = End::Chosen;
          else OpenBox();
          break;
        case KeyEsc:
          // The first Esc only closes an open box; Esc in the bar leaves the menu.
          if (open_) {
            CloseBox();
            open_ = false;
          } else {
            end = End::Left;
          }
          break;
        case KeyMouseRight:
        case KeyF10:
        case KeyAltX:
          end = End::Left;
          break;
        // Wraps round: with three entries, 3 % 3 + 1 is 1. The mouse movements below stop at the
        // ends instead.
        case KeyRight: MoveMain(a_ % n + 1); break;
        case KeyLeft: MoveMain(a_ == 1 ? n : a_ - 1); break;
        case KeyMouseRightward: if (a_ < n) MoveMain(a_ + 1); break;
        case KeyMouseLeftward: if (a_ > 1) MoveMain(a_ - 1); break;
        case KeyDown:
          if (!open_) { if (m > 0) OpenBox(); }
          else if (m > 0) MoveSub(s_ % m + 1);
          break;
        case KeyMouseDown:
          if (!open_) { if (m > 0) OpenBox(); }
          else if (m > 0 && s_ < m) MoveSub(s_ + 1);
          break;
        case KeyUp: if (open_ && m > 0) MoveSub(s_ == 1 ? m : s_ - 1); break;
        case KeyMouseUp: if (open_ && m > 0 && s_ > 1) MoveSub(s_ - 1); break;
        case KeyHome:
          if (open_ && m > 0) MoveSub(1);
          else MoveMain(1);
          break;
        case KeyEnd:
          if (open_ && m > 0) MoveSub(m);
          else MoveMain(n);
          break;
        default:
          break;
      }
    }
    if (SubCount(a_) == 0) s_ = 0;
    // Looked at only after a key has been handled, so a flag set elsewhere takes effect with the
    // next key, and a choice made by that key goes first.
    if (end == End::None && MenuQuit) end = End::Quit;
  }

  switch (end) {
    // When the user leaves, sub still carries the last box line although main is 0.
    case End::Left: main = 0; sub = s_; break;
    case End::Chosen: main = a_; sub = s_; break;
    default: main = a_; sub = open_ ? s_ : 0; break;
  }
}

}  // namespace

// The handler is tested because calling an empty std::function throws. If it returns, no menu is
// drawn and both results are 0.
void RunMenu(const MenuDefinition& definition, int& main, int& sub) {
  ParsedMenu menu;
  if (const int error = ParseMenu(definition, menu); error != 0) {
    if (MenuErrorHandler) MenuErrorHandler(error, MenuErrorMessage(error));
    main = 0;
    sub = 0;
    return;
  }
  MenuSession session(std::move(menu));
  session.Run(main, sub);
}

}  // namespace ui
