// The choice box: a small framed column of items, one of which the user picks with the arrow keys,
// the mouse or the item's hot letter. The caller fills the record and calls the box again after
// every action, keeping the current item between calls.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "ui/keys.h"

namespace ui {

inline constexpr int kChoiceMaxItems = 30;
inline constexpr std::size_t kChoiceItemLength = 40;

struct ChoiceColourPair {
  int Fg = 15;
  int Bg = 1;
};

// Sees every key before the box does: key by reference, the current item, the result code by
// reference. Setting the key to 0 ends the box with that result code.
using ChoiceKeyHookFn = std::function<void(Key& key, int current, int& result)>;

struct ChoiceBox {
  std::array<std::string, kChoiceMaxItems> Items;  // shown as written, blanks included (CP437)
  int ChoiceCount = 0;
  int ChoiceLeft = 0;   // 0 centres the box
  int ChoiceTop = 0;    // 0 centres it vertically
  int ChoiceStyle = 6;  // frame style of OpenWindow
  ChoiceColourPair ChoiceBarColours{14, 4};
  ChoiceColourPair ChoiceColours{14, 1};
  int ChoiceFrameFg = 3;
  bool ChoiceEscEnds = true;
  ChoiceKeyHookFn ChoiceKeyHook;
};

// Result codes: the current item was chosen, or the user left (the current item becomes 0); a
// key hook may end the box with any other code.
inline constexpr int kChoiceChosen = 0;
inline constexpr int kChoiceLeft = 1;

// The box's place on the screen: the window is Left..Right - 1, Top..Bottom; item i stands on
// row Top + i, its text from column Left + 2, every item padded to Width.
struct ChoiceLayout {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width = 0;
};
ChoiceLayout LayOutChoiceBox(const ChoiceBox& box);

// The item's hot letter: its first digit, letter A-Z, or one of Ç Ä Å É Æ Ö Ü Ñ; 0 when none.
char ChoiceHotLetter(const std::string& item);

// Shows the box and lets the user choose. `current` (from 1) is where the bar starts and where it
// ends; `result` is the result code. With `asWindow` the screen under the box is put back.
void RunChoiceBox(const ChoiceBox& box, bool asWindow, int& current, int& result);

}  // namespace ui
