/*
 * Shows a framed column of items and turns key presses into a choice. RunChoiceBox saves the
 * cursor shape, builds a ChoiceSession, opens the box, runs the key loop and then undoes what it
 * set up on the screen. The session holds a reference to the caller's current item, so a move of
 * the bar is visible to the caller at once. LayOutChoiceBox fixes the geometry before drawing
 * starts, and ChoiceHotLetter serves both the highlighting and the selection by letter.
 */
#include "ui/choice_box.h"

#include <algorithm>
#include <vector>

#include "text/strings.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ui {

namespace {

constexpr unsigned char kMarkerLeft = 0x10;   // ►
constexpr unsigned char kMarkerRight = 0x11;  // ◄

bool HasShadow(int style) { return style >= 5; }

// Columns and rows the frame adds around the items; a box with a shadow also counts the shadow's
// row (and its column, which the line frames leave for the right marker instead).
constexpr int kFrameColumns = 3;
int FrameRows(int style) { return HasShadow(style) ? 3 : 2; }

bool IsHotLetter(unsigned char c) {
  switch (c) {
    case 0x80: case 0x8E: case 0x8F: case 0x90: case 0x92: case 0x99: case 0x9A: case 0xA5:  // ÇÄÅÉÆÖÜÑ
      return true;
    default:
      return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
  }
}

// Runs after the key was upper-cased, so the upper-case codes are enough.
bool IsLetterKey(Key key) {
  return (key >= 'A' && key <= 'Z') || key == KeyUmlautUpperA || key == KeyUmlautUpperO || key == KeyUmlautUpperU;
}

// Keeps a reference to the box and a padded copy of its items. ChoiceCount must stay the same
// while the session runs, because Count() reads it again each time but items_ is filled once.
class ChoiceSession {
 public:
  ChoiceSession(const ChoiceBox& box, int& current) : box_(box), layout_(LayOutChoiceBox(box)), current_(current) {
    for (int i = 0; i < Count(); ++i) {
      std::string item = box.Items[static_cast<std::size_t>(i)].substr(0, kChoiceItemLength);
      // Width is the longest item after the same cut to 40 characters, so this pads and does not
      // shorten. Equal lengths let the bar cover the full row and put the right marker in one
      // column.
      item.resize(static_cast<std::size_t>(layout_.Width), ' ');
      items_.push_back(item);
    }
    if (current_ < 1 || current_ > Count()) current_ = 1;
  }

  void Open(bool asWindow) {
    const int style = box_.ChoiceStyle;
    const int fg = box_.ChoiceFrameFg, bg = box_.ChoiceColours.Bg;
    const int right = layout_.Right - 1;
    if (asWindow)
      OpenWindow(layout_.Left, layout_.Top, right, layout_.Bottom, fg, bg, style);
    else
      DrawFilledFrame(layout_.Left, layout_.Top, right, layout_.Bottom, fg, bg, style);
    // Draws the border again with the plain line style: 6 to 9 become 1 to 4, other styles pass
    // unchanged.
    DrawFrame(layout_.Left, layout_.Top, right, layout_.Bottom, fg, bg, style >= 6 && style <= 9 ? style - 5 : style);
  }

  // Runs the keys until the box ends; the result code.
  int Run() {
    int result = kChoiceChosen;
    for (;;) {
      Draw();
      Key key = ReadKey();
      // Read straight after ReadKey, before the hook can run code that reads further keys.
      const bool extended = LastKeyExtended;
      // The hook sees the key as typed, before upper-casing. What it writes to result counts only
      // when it also sets the key to 0; Enter and Esc return their own codes.
      if (box_.ChoiceKeyHook) box_.ChoiceKeyHook(key, current_, result);
      if (key == 0) return result;
      // Extended codes are left alone, since upper-casing could turn one into a different key.
      if (!extended) key = static_cast<Key>(text::UpCaseChar(static_cast<char>(key)));
      switch (key) {
        case KeyEnter:
        case KeyMouseLeft:
          return kChoiceChosen;
        case KeyEsc:
        case KeyMouseRight:
        case KeyF10:
          if (box_.ChoiceEscEnds) {
            current_ = 0;
            return kChoiceLeft;
          }
          // When Esc may not end the box, it moves the bar to the last item instead and the loop
          // goes on.
          current_ = Count();
          break;
        case KeyDown:
        case KeyRight:
        case KeySpace:
          // The arrows wrap around at both ends, while KeyMouseDown and KeyMouseUp below stop
          // there.
          current_ = current_ == Count() ? 1 : current_ + 1;
          break;
        case KeyUp:
        case KeyLeft:
          current_ = current_ == 1 ? Count() : current_ - 1;
          break;
        case KeyHome:
          current_ = 1;
          break;
        case KeyEnd:
          current_ = Count();
          break;
        case KeyMouseDown:
          if (current_ < Count()) ++current_;
          break;
        case KeyMouseUp:
          if (current_ > 1) --current_;
          break;
        default:
          if (!extended && IsLetterKey(key) && ChooseByLetter(static_cast<char>(key))) return kChoiceChosen;
          break;
      }
    }
  }

 private:
  int Count() const { return std::clamp(box_.ChoiceCount, 0, kChoiceMaxItems); }

  // From the current item on, wrapping, the first item with this hot letter becomes current.
  bool ChooseByLetter(char letter) {
    for (int step = 0; step < Count(); ++step) {
      // With 5 items and item 4 current, steps 0 to 4 test items 4, 5, 1, 2, 3; step 2 gives (3 +
      // 2) % 5 + 1 = 1.
      const int item = (current_ - 1 + step) % Count() + 1;
      if (ChoiceHotLetter(items_[static_cast<std::size_t>(item - 1)]) == letter) {
        current_ = item;
        return true;
      }
    }
    return false;
  }

  // Redraws all rows after each key. The blanks around an unselected item overwrite the markers
  // the bar left there, so moving the bar needs no separate erasing.
  void Draw() {
    const int col = layout_.Left + 1;
    const int barBg = box_.ChoiceBarColours.Bg;
    // The hot letter takes the bright variant of the bar's background, 4 giving 12. Black would
    // give dark grey 8, so it becomes white 15.
    const int hotFg = barBg == 0 ? 15 : barBg + 8;
    for (int i = 1; i <= Count(); ++i) {
      const std::string& item = items_[static_cast<std::size_t>(i - 1)];
      const int row = layout_.Top + i;
      if (i == current_) {
        const std::string marker(1, static_cast<char>(kMarkerLeft));
        PutTextColours(col, row, box_.ChoiceFrameFg, barBg, marker);
        PutTextColours(col + 1, row, box_.ChoiceBarColours.Fg, barBg, item);
        PutTextColours(col + 1 + layout_.Width, row, box_.ChoiceFrameFg, barBg,
                       std::string(1, static_cast<char>(kMarkerRight)));
        continue;
      }
      PutTextColours(col, row, box_.ChoiceColours.Fg, box_.ChoiceColours.Bg, " " + item + " ");
      if (const char hot = ChoiceHotLetter(item); hot != 0) {
        // find returns the first occurrence, which is the character ChoiceHotLetter stopped at.
        // PaintAttr then changes the colour of that cell and leaves the character.
        const int at = col + 1 + static_cast<int>(item.find(hot));
        PaintAttr(at, row, at, row, hotFg, box_.ChoiceColours.Bg);
      }
    }
  }

  const ChoiceBox& box_;
  ChoiceLayout layout_;
  int& current_;
  std::vector<std::string> items_;
};

}  // namespace

// Scans from the left and skips lower-case letters and blanks, so " neue Datei" gives D. The
// result 0 matches no letter key.
char ChoiceHotLetter(const std::string& item) {
  for (const char c : item)
    if (IsHotLetter(static_cast<unsigned char>(c))) return c;
  return 0;
}

ChoiceLayout LayOutChoiceBox(const ChoiceBox& box) {
  ChoiceLayout layout;
  const int count = std::clamp(box.ChoiceCount, 0, kChoiceMaxItems);
  for (int i = 0; i < count; ++i)
    layout.Width = std::max(layout.Width, static_cast<int>(std::min(box.Items[static_cast<std::size_t>(i)].size(),
                                                                    kChoiceItemLength)));
  const int style = box.ChoiceStyle;
  // The columns are left border, left marker, text, right marker and right border, which makes
  // Width + 4.
  const int width = layout.Width + 1 + kFrameColumns;
  layout.Left = box.ChoiceLeft == 0 ? (kScreenCols - width) / 2 : box.ChoiceLeft;
  // A box reaching the last column ends there, keeping its width.
  if (layout.Left + width >= kScreenCols) {
    layout.Right = kScreenCols;
    layout.Left = kScreenCols - width;
  } else {
    layout.Right = layout.Left + width;
  }
  const int height = count + FrameRows(style);
  layout.Top = box.ChoiceTop == 0 ? (ScreenLines - height) / 2 + 1 : box.ChoiceTop;
  // Works out to Top + count + 1 with or without a shadow. On 25 lines, 5 items in style 6 give
  // height 8, Top 17 / 2 + 1 = 9 and Bottom 15, with the items on rows 10 to 14.
  layout.Bottom = layout.Top + height - (HasShadow(style) ? 2 : 1);
  // A box that would pass the last row (the row above it, with a shadow) moves up.
  const int lastRow = HasShadow(style) ? ScreenLines - 1 : ScreenLines;
  if (layout.Bottom > lastRow) {
    layout.Top -= layout.Bottom - lastRow;
    layout.Bottom = lastRow;
  }
  return layout;
}

void RunChoiceBox(const ChoiceBox& box, bool asWindow, int& current, int& result) {
  // Must be read before CursorHidden changes the shape.
  const int cursorStart = CursorStart(), cursorEnd = CursorEnd();
  MotionCols = 2;
  CursorHidden();
  ChoiceSession session(box, current);
  session.Open(asWindow);
  result = session.Run();
  if (asWindow) CloseWindow();
  SetCursorShape(cursorStart, cursorEnd);
}

}  // namespace ui
