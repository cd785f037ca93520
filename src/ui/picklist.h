// The pick-list window: a caller's list of text lines in a framed box; the user moves through it,
// jumps by hot letter and marks lines. The box stays on the screen after the call.
#pragma once

#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "ui/fields.h"
#include "ui/keys.h"

namespace ui {

inline constexpr int kPickMaxMarks = 1024;

struct PickColourSet {
  int FrameFg = 15, FrameBg = 1;
  int ListFg = 7, ListBg = 1;
  int BarFg = 0, BarBg = 7;
  int TitleFg = 14, TitleBg = 1;
  int HotFg = 15;  // on the list background
};

// Module state: the caller sets the fields before a call; they persist between calls.
struct PickListSettings {
  int PickColumn = 0;              // 0 centres the box
  bool PickColumnIsLeft = true;    // PickColumn is the left edge, else the right edge
  int PickRow = 0;                 // top frame row; 0 means 7
  int PickRows = 0;                // visible lines; 0 means 10
  int PickWidth = 0;               // text width; 0 means the longest item + 1
  bool PickEscEnds = true;         // Esc and the right button end the list
  int PickFrameStyle = 1;
  PickColourSet PickColours;
  unsigned char PickLeftMarker = 0x10;   // ►
  unsigned char PickRightMarker = 0x11;  // ◄
  unsigned char PickMark = 0xFB;         // √
  bool PickMulti = true;
  KeySet PickExitKeys = KeySetOf({KeyEnter, KeyEsc, KeyMouseLeft, KeyAltX, KeyF10});
  KeySet PickToggleKeys = KeySetOf({KeyTab, KeySpace, KeyMouseRight});
  std::string PickTopTitle;
  std::string PickBottomTitle;
  // Sees every key (and may change it) with the current line number before the list acts on it.
  std::function<void(Key&, int)> PickKeyHook;
};

extern PickListSettings PickSettings;

// Results of the last call.
extern Key PickExitKey;
extern int PickCurrent;                          // line number (from 1) of the highlighted line
extern std::bitset<kPickMaxMarks> PickSelected;  // bit i - 1 is line i

// True when line `line` (from 1) was marked in the last call.
bool PickMarked(int line);

// Shows the first `count` items (each at most `width` characters are used), runs the key loop and
// stores the results.
void PickList(const std::vector<std::string>& items, int width, int count);

// The hot letter of an item: its first digit, A-Z or one of Ç Ä Å É Æ Ö Ü Ñ; 0 when it has none.
char PickHotLetter(const std::string& item);

// The shell's F1 help of the pick list (set as PickKeyHook): shows the help window on F1 and
// swallows the key; other keys pass unchanged.
void PickListHelp(Key& key, int current);

}  // namespace ui
