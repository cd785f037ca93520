/*
 * Shows a list in a framed box, lets the user move, mark and jump, and leaves the outcome in
 * global variables. PickList builds a PickWindow, whose constructor copies the items and fixes the
 * layout; Run then draws and handles keys until one ends the list, and Finish publishes the
 * results. Position and marks start fresh on each call and are not taken from the previous
 * results. The settings are read through a reference, so a key hook can change colours or key sets
 * in mid-run, but not the layout.
 */
#include "ui/picklist.h"

#include <algorithm>

#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace ui {

PickListSettings PickSettings;
Key PickExitKey = 0;
int PickCurrent = 1;
std::bitset<kPickMaxMarks> PickSelected;

bool PickMarked(int line) { return line >= 1 && line <= kPickMaxMarks && PickSelected[static_cast<std::size_t>(line - 1)]; }

// The codes above 127 are CP437 letters, compared unsigned because plain char may be signed.
char PickHotLetter(const std::string& item) {
  for (const char c : item) {
    const auto u = static_cast<unsigned char>(c);
    const bool hot = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u == 128 || u == 142 || u == 143 ||
                     u == 144 || u == 146 || u == 153 || u == 154 || u == 165;
    if (hot) return c;
  }
  return 0;
}

namespace {

// One run of the list: layout, position and marks.
class PickWindow {
 public:
  PickWindow(const std::vector<std::string>& items, int width, int count) : s_(PickSettings) {
    // A negative count becomes 0 and one that is too large becomes the number of items. A width of
    // 0 or less leaves the items uncut.
    count_ = std::clamp(count, 0, static_cast<int>(items.size()));
    for (int i = 0; i < count_; ++i) {
      const std::string& item = items[static_cast<std::size_t>(i)];
      items_.push_back(width > 0 && static_cast<int>(item.size()) > width ? item.substr(0, static_cast<std::size_t>(width)) : item);
    }
    Layout();
  }

  void Run() {
    Draw();
    for (;;) {
      Key key = ReadKey();
      if (s_.PickKeyHook) s_.PickKeyHook(key, current_);
      // Exit keys come first and are compared as typed, before upper-casing, so a key that is in
      // both sets ends the list.
      if (s_.PickExitKeys[key]) return Finish(key);
      // A hook swallows a key by setting it to 0.
      if (key == 0) continue;
      // Toggle keys are used up here even when marking is off. By default the right button is one
      // of them, so it reaches the Esc test only if taken out of the set.
      if (s_.PickToggleKeys[key]) {
        if (s_.PickMulti && count_ > 0) Toggle();
        continue;
      }
      const Key upper = static_cast<Key>(static_cast<unsigned char>(text::UpCaseChar(static_cast<char>(key))));
      // Esc is also in the default exit set, which is tested earlier; PickEscEnds decides only
      // when the set lacks it.
      if ((upper == KeyEsc || upper == KeyMouseRight) && s_.PickEscEnds) return Finish(key);
      // The movement code divides by the count and indexes the items, so with an empty list only
      // ending keys may have an effect.
      if (count_ == 0) continue;
      Act(upper);
    }
  }

 private:
  void Layout() {
    int longest = 0;
    for (const std::string& item : items_) longest = std::max(longest, static_cast<int>(item.size()));
    w_ = s_.PickWidth > 0 ? s_.PickWidth : longest + 1;
    // Two frame columns, two marker columns, the mark and a blank make up the 6. A longest item of
    // 12 gives width 13 and a box of 19, centred in columns 30 to 48.
    const int boxWidth = w_ + 6;
    r_ = std::min(s_.PickRows > 0 ? s_.PickRows : 10, count_);
    if (s_.PickColumn == 0) left_ = (80 - boxWidth) / 2;
    else if (s_.PickColumnIsLeft) left_ = s_.PickColumn;
    else left_ = s_.PickColumn - boxWidth + 1;
    right_ = left_ + boxWidth - 1;
    top_ = s_.PickRow > 0 ? s_.PickRow : 7;
    bottom_ = top_ + r_ + 1;
    // Cuts the box at the last screen row: with 25 lines, top row 20 and 10 rows wanted, 4 rows
    // remain (21 to 24).
    if (bottom_ > ScreenLines) {
      bottom_ = ScreenLines;
      r_ = std::max(0, ScreenLines - top_ - 1);
    }
    scrolls_ = r_ < count_;
  }

  void Draw() {
    const PickColourSet& c = s_.PickColours;
    DrawFrame(left_, top_, right_, bottom_, c.FrameFg, c.FrameBg, s_.PickFrameStyle);
    // Read back right after the frame is drawn, so that DrawLines can replace a scroll arrow by
    // the proper frame character at either end of the list.
    frameVertical_ = ReadScreenChar(right_, top_ + 1);
    // A title that does not fit inside the frame would overwrite it.
    const auto fits = [&](const std::string& t) { return !t.empty() && static_cast<int>(t.size()) < right_ - left_ - 3; };
    if (fits(s_.PickTopTitle)) PutTextColours(left_ + 2, top_, c.TitleFg, c.TitleBg, s_.PickTopTitle);
    if (fits(s_.PickBottomTitle)) PutTextColours(left_ + 2, bottom_, c.TitleFg, c.TitleBg, s_.PickBottomTitle);
    BlankArea(left_ + 1, top_ + 1, right_ - 1, bottom_ - 1, c.ListFg, c.ListBg);
    if (right_ < 80) PaintAttr(right_ + 1, top_ + 1, right_ + 1, bottom_ + 1, ShadowColour, 0);
    if (bottom_ < 24) PaintAttr(left_ + 2, bottom_ + 1, std::min(right_ + 1, 80), bottom_ + 1, ShadowColour, 0);
    DrawLines();
  }

  void DrawLines() {
    for (int i = first_; i < first_ + r_ && i <= count_; ++i) DrawLine(i);
    if (!scrolls_) return;
    const PickColourSet& c = s_.PickColours;
    const char up = first_ > 1 ? '\x18' : frameVertical_;
    const char down = first_ + r_ - 1 < count_ ? '\x19' : frameVertical_;
    PutTextColours(right_, top_ + 1, c.FrameFg, c.FrameBg, std::string(1, up));
    PutTextColours(right_, bottom_ - 1, c.FrameFg, c.FrameBg, std::string(1, down));
  }

  void DrawLine(int i) {
    // Lines outside the window are skipped, so callers may pass an old line that has scrolled
    // away.
    if (i < first_ || i > first_ + r_ - 1 || i > count_) return;
    const PickColourSet& c = s_.PickColours;
    const int row = top_ + 1 + i - first_;
    const std::string& item = items_[static_cast<std::size_t>(i - 1)];
    const char mark = Marked(i) ? static_cast<char>(s_.PickMark) : ' ';
    std::string text = text::PadLeft(item, w_).substr(0, static_cast<std::size_t>(w_));
    if (i == current_) {
      const std::string line = std::string(1, static_cast<char>(s_.PickLeftMarker)) + mark + ' ' + text +
                               static_cast<char>(s_.PickRightMarker);
      PutTextColours(left_ + 1, row, c.BarFg, c.BarBg, line);
      return;
    }
    PutTextColours(left_ + 1, row, c.ListFg, c.ListBg, std::string(" ") + mark + ' ' + text + ' ');
    const char hot = PickHotLetter(item);
    if (hot == 0) return;
    const auto position = static_cast<int>(item.find(hot)) + 1;
    // Text position 1 is column left_ + 4. A PickWidth smaller than the item can cut off the hot
    // letter, and without the test it would be painted over the marker column or the frame.
    if (position <= w_) PutTextColours(left_ + 3 + position, row, c.HotFg, c.ListBg, std::string(1, hot));
  }

  // Makes `line` current and scrolls the least needed to show it.
  void MoveTo(int line) {
    current_ = std::clamp(line, 1, std::max(count_, 1));
    if (current_ < first_) first_ = current_;
    if (current_ > first_ + r_ - 1) first_ = current_ - r_ + 1;
    DrawLines();
  }

  void ShowFirst(int line) {
    // Keeps the last page full: 25 items in 10 rows give 16 as the highest first line. current_ is
    // not adjusted, so the caller sets it beforehand.
    first_ = std::clamp(line, 1, std::max(1, count_ - r_ + 1));
    DrawLines();
  }

  void Next() {
    // Wraps only when the whole list is visible; a scrolling list stops at its end.
    if (current_ < count_) MoveTo(current_ + 1);
    else if (!scrolls_) MoveTo(1);
  }

  void Previous() {
    if (current_ > 1) MoveTo(current_ - 1);
    else if (!scrolls_) MoveTo(count_);
  }

  bool Marked(int line) const { return line <= kPickMaxMarks && marks_[line]; }

  void Toggle() {
    if (current_ <= kPickMaxMarks) marks_[current_] = !marks_[current_];
    // Drawn here because Next does nothing on the last line of a scrolling list, and the new mark
    // would not show.
    DrawLine(current_);
    Next();
  }

  void MarkAll(bool on) {
    // Sets the flags past the last item as well, so whoever reads PickSelected has to stop at the
    // item count.
    for (bool& m : marks_) m = on;
    DrawLines();
  }

  void JumpToLetter(Key letter) {
    for (int step = 1; step < count_; ++step) {
      const int i = (current_ - 1 + step) % count_ + 1;
      if (static_cast<Key>(PickHotLetter(items_[static_cast<std::size_t>(i - 1)])) != letter) continue;
      const int old = current_;
      // Changed before drawing, since DrawLine puts the bar on whichever line equals current_.
      current_ = i;
      if (i < first_ || i > first_ + r_ - 1) ShowFirst(i);
      else {
        DrawLine(old);
        DrawLine(i);
      }
      return;
    }
  }

  void Act(Key key) {
    const int old = current_;
    switch (key) {
      case KeyDown: case KeyMouseDown: Next(); break;
      case KeyUp: case KeyMouseUp: Previous(); break;
      case KeyHome: current_ = 1; ShowFirst(1); break;
      case KeyEnd: current_ = count_; ShowFirst(count_ - r_ + 1); break;
      case KeyPgUp:
        if (!scrolls_) { MoveTo(1); break; }
        current_ = std::max(1, current_ - r_);
        ShowFirst(std::max(1, first_ - r_));
        break;
      case KeyPgDn:
        if (!scrolls_) { MoveTo(count_); break; }
        current_ = std::min(count_, current_ + r_);
        ShowFirst(first_ + r_ + r_ - 1 <= count_ ? first_ + r_ : count_ - r_ + 1);
        break;
      // The help window names these two keys as Shift-F3 and Shift-F4.
      case KeyShiftF1 + 2: MarkAll(true); break;
      case KeyShiftF1 + 3: MarkAll(false); break;
      default: {
        const bool letter = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == KeyUmlautUpperA ||
                            key == KeyUmlautUpperO || key == KeyUmlautUpperU;
        if (letter) JumpToLetter(key);
        break;
      }
    }
    if (old != current_) {
      DrawLine(old);
      DrawLine(current_);
    }
  }

  void Finish(Key key) {
    PickExitKey = key;
    PickCurrent = current_;
    PickSelected.reset();
    // marks_ is indexed by line number and the bitset from 0, hence the shift by one.
    for (int i = 1; i <= kPickMaxMarks; ++i) PickSelected[static_cast<std::size_t>(i - 1)] = marks_[i];
  }

  const PickListSettings& s_;
  std::vector<std::string> items_;
  int count_ = 0, w_ = 0, r_ = 0;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  bool scrolls_ = false;
  char frameVertical_ = ' ';
  int current_ = 1, first_ = 1;
  bool marks_[kPickMaxMarks + 1] = {};  // index = line number; lines beyond 1024 cannot be marked
};

}  // namespace

void PickList(const std::vector<std::string>& items, int width, int count) {
  PickWindow window(items, width, count);
  window.Run();
}

}  // namespace ui
