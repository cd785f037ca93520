/*
 * Maps terminal input to one-byte key codes by two routes that share one table of escape
 * sequences. DecodeKeyBytes matches raw bytes against the table, while TranslateCursesInput takes
 * ncurses values, among them kCursesKeyBase plus an index into that table. Characters from either
 * route end in CharacterKey. The table is built on first use and then stays unchanged, so indexes
 * and string views remain valid. MotionKey stands apart and works on cell positions alone.
 */
#include "ui/key_decode.h"

#include <string>
#include <vector>

#include "text/cp437.h"

#include <curses.h>  // last: its macros must not touch the headers above

namespace ui {

// Finds the letter in its keyboard row and adds the position to the row's first scan code: G is at
// 4 in the second row, 0x1E + 4 = 0x22, which ExtendedKey turns into 162.
Key AltLetterKey(char letter) {
  static constexpr std::string_view kRows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirstScan[3] = {0x10, 0x1E, 0x2C};
  const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (int r = 0; r < 3; ++r) {
    const auto pos = kRows[r].find(lower);
    if (pos != std::string_view::npos && lower != '\0') return ExtendedKey(kFirstScan[r] + static_cast<int>(pos));
  }
  return 0;
}

namespace {

struct OwnedSequence {
  std::string bytes;
  Key key;
};

std::vector<OwnedSequence> BuildSequences() {
  std::vector<OwnedSequence> t;
  auto add = [&t](std::string bytes, Key key) { t.push_back({std::move(bytes), key}); };
  const std::string esc = "\x1b";

  // Function keys: F1-F4 in SS3 and CSI forms, F5-F12 as CSI n ~, with xterm's modifier parameter.
  static constexpr char kF1to4[] = {'P', 'Q', 'R', 'S'};
  static constexpr int kTilde[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  const Key plain[12] = {KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12};
  const Key shifted[12] = {KeyShiftFn(1), KeyShiftFn(2), KeyShiftFn(3), KeyShiftFn(4), KeyShiftFn(5), KeyShiftFn(6),
                           KeyShiftFn(7), KeyShiftFn(8), KeyShiftFn(9), KeyShiftFn(10), KeyShiftF11, KeyShiftF12};
  const Key ctrl[12] = {KeyCtrlFn(1), KeyCtrlFn(2), KeyCtrlFn(3), KeyCtrlFn(4), KeyCtrlFn(5), KeyCtrlFn(6),
                        KeyCtrlFn(7), KeyCtrlFn(8), KeyCtrlFn(9), KeyCtrlFn(10), KeyCtrlF11, KeyCtrlF12};
  const Key alt[12] = {KeyAltFn(1), KeyAltFn(2), KeyAltFn(3), KeyAltFn(4), KeyAltFn(5), KeyAltFn(6),
                       KeyAltFn(7), KeyAltFn(8), KeyAltFn(9), KeyAltFn(10), KeyAltF11, KeyAltF12};
  struct Modifier {
    char param;
    const Key* keys;
  };
  // In xterm's numbering the parameter is 1 plus the modifier bits: Shift 1, Alt 2, Ctrl 4.
  const Modifier modifiers[3] = {{'2', shifted}, {'5', ctrl}, {'3', alt}};
  for (int i = 0; i < 4; ++i) {
    add(esc + "O" + kF1to4[i], plain[i]);
    for (const Modifier& m : modifiers) {
      add(esc + "[1;" + m.param + kF1to4[i], m.keys[i]);
      add(esc + "O" + m.param + kF1to4[i], m.keys[i]);
    }
  }
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(kTilde[i]);
    add(esc + "[" + n + "~", plain[i]);
    // F1-F4 with a modifier are entered above in the letter forms only; ESC[15;5~ from here is
    // Ctrl-F5.
    if (i >= 4)
      for (const Modifier& m : modifiers) add(esc + "[" + n + ";" + m.param + "~", m.keys[i]);
  }
  // The Linux console's F1-F5.
  for (int i = 0; i < 5; ++i) add(esc + "[[" + static_cast<char>('A' + i), plain[i]);

  // Cursor and editing keys in normal and application mode.
  struct Named {
    const char* bytes;
    Key key;
  };
  static const Named kNavigation[] = {
      {"[A", KeyUp},     {"OA", KeyUp},     {"[B", KeyDown},      {"OB", KeyDown},     {"[C", KeyRight},
      {"OC", KeyRight},  {"[D", KeyLeft},   {"OD", KeyLeft},      {"[H", KeyHome},     {"OH", KeyHome},
      {"[1~", KeyHome},  {"[7~", KeyHome},  {"[F", KeyEnd},       {"OF", KeyEnd},      {"[4~", KeyEnd},
      {"[8~", KeyEnd},   {"[2~", KeyIns},   {"[3~", KeyDel},      {"[5~", KeyPgUp},    {"[6~", KeyPgDn},
      {"[Z", KeyShiftTab}, {"OM", KeyEnter}, {"[1;5H", KeyCtrlHome}, {"[1;5F", KeyCtrlEnd},
      {"[1;5C", KeyCtrlRight}, {"[1;5D", KeyCtrlLeft}, {"[5;5~", KeyCtrlPgUp}, {"[6;5~", KeyCtrlPgDn},
  };
  for (const Named& n : kNavigation) add(esc + n.bytes, n.key);

  // Alt-letters and Alt-digits arrive as ESC + the character.
  for (char c = 'a'; c <= 'z'; ++c) {
    add(esc + c, AltLetterKey(c));
    // ESC O is Alt-O and also the start of the SS3 sequences; DecodeKeyBytes settles this by
    // waiting for more input and taking the longest match.
    add(esc + static_cast<char>(c - 'a' + 'A'), AltLetterKey(c));
  }
  static constexpr char kDigits[] = "1234567890";
  // Alt-1 has scan code 0x78 and gives 248; Alt-9 and Alt-0 reach 0x80 and 0x81, where ExtendedKey
  // adds 6 instead, giving 134 and 135.
  for (int i = 0; i < 10; ++i) add(esc + kDigits[i], ExtendedKey(0x78 + i));
  return t;
}

const std::vector<KeySequence>& Sequences() {
  static const std::vector<OwnedSequence> owned = BuildSequences();
  // Built once owned is complete, since a growing vector could move the strings the views point
  // into.
  static const std::vector<KeySequence> views = [] {
    std::vector<KeySequence> v;
    for (const OwnedSequence& s : owned) v.push_back({s.bytes, s.key});
    return v;
  }();
  return views;
}

// A stray continuation byte or an invalid lead counts as 1, so decoding still advances.
int Utf8Length(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

Key CharacterKey(char32_t cp) {
  if (cp == 0x7F) return KeyBackspace;  // terminals send DEL for Backspace
  if (cp < 0x80) return static_cast<Key>(cp);
  const int byte = text::Cp437FromCodePoint(cp);
  return byte > 0 ? static_cast<Key>(byte) : 0;
}

}  // namespace

std::span<const KeySequence> KnownKeySequences() { return Sequences(); }

bool DecodeKeyBytes(std::string_view input, Key& key, std::size_t& used, bool atEnd) {
  key = 0;
  used = 0;
  if (input.empty()) return false;
  const auto first = static_cast<unsigned char>(input[0]);
  if (first == 0x1B) {
    const KeySequence* best = nullptr;
    bool longerPossible = false;
    for (const KeySequence& s : Sequences()) {
      if (input.starts_with(s.bytes)) {
        if (!best || s.bytes.size() > best->bytes.size()) best = &s;
      } else if (s.bytes.starts_with(input)) {
        longerPossible = true;
      }
    }
    // Waits even when best is set, as more bytes may complete a longer sequence. A single ESC
    // starts them all, so it becomes Esc only with atEnd.
    if (longerPossible && !atEnd) return false;
    if (best) {
      key = best->key;
      used = best->bytes.size();
      return true;
    }
    // An unknown CSI or SS3 sequence is swallowed whole so that its tail does not type characters.
    if (input.size() >= 2 && (input[1] == '[' || input[1] == 'O')) {
      std::size_t i = 2;
      // Parameter and intermediate bytes lie in 0x20-0x3F; the byte that stops the loop is the
      // final one. ESC[1;9A stops at index 5 and uses 6 bytes, with key still 0.
      if (input[1] == '[')
        while (i < input.size() && static_cast<unsigned char>(input[i]) >= 0x20 && static_cast<unsigned char>(input[i]) < 0x40) ++i;
      if (i >= input.size()) {
        if (!atEnd) return false;
        used = input.size();
        return true;
      }
      used = i + 1;
      return true;
    }
    // Takes the ESC alone and leaves the rest for the next call: ESC ESC[A gives Esc, then Up.
    key = KeyEsc;
    used = 1;
    return true;
  }
  const int length = Utf8Length(first);
  if (static_cast<std::size_t>(length) > input.size()) {
    if (!atEnd) return false;
    used = input.size();
    return true;
  }
  std::size_t pos = 0;
  const char32_t cp = text::DecodeUtf8(input.substr(0, static_cast<std::size_t>(length)), pos);
  used = static_cast<std::size_t>(length);
  // used already covers the whole character, so one that cannot be decoded is dropped in one
  // piece.
  key = cp == 0xFFFD ? 0 : CharacterKey(cp);
  return true;
}

Key TranslateCursesInput(int value, bool isKeyCode) {
  if (!isKeyCode) return value < 0 ? 0 : CharacterKey(static_cast<char32_t>(value));
  if (value >= kCursesKeyBase && value < kCursesKeyBase + static_cast<int>(Sequences().size()))
    return Sequences()[static_cast<std::size_t>(value - kCursesKeyBase)].key;
  if (value >= KEY_F(1) && value <= KEY_F(60)) {
    const int n = value - KEY_F(0);  // 1..60; ncurses counts 12 per modifier
    // KEY_F(29) is group 2, index 4: Ctrl-F5, KeyCtrlF1 + 4 = 226.
    const int group = (n - 1) / 12, index = (n - 1) % 12;
    static constexpr Key kF11F12[5][2] = {{KeyF11, KeyF12}, {KeyShiftF11, KeyShiftF12}, {KeyCtrlF11, KeyCtrlF12},
                                          {0, 0}, {KeyAltF11, KeyAltF12}};
    static constexpr Key kFirst[5] = {KeyF1, KeyShiftF1, KeyCtrlF1, 0, KeyAltF1};
    // Must leave before the lookup, where kFirst[3] + index would yield codes such as 1 or 2.
    if (group == 3) return 0;  // Ctrl-Shift: no code of ours
    return index < 10 ? static_cast<Key>(kFirst[group] + index) : kF11F12[group][index - 10];
  }
  switch (value) {
    case KEY_UP: return KeyUp;
    case KEY_DOWN: return KeyDown;
    case KEY_LEFT: return KeyLeft;
    case KEY_RIGHT: return KeyRight;
    case KEY_HOME: case KEY_A1: case KEY_FIND: return KeyHome;
    case KEY_END: case KEY_C1: case KEY_SELECT: return KeyEnd;
    case KEY_PPAGE: case KEY_A3: return KeyPgUp;
    case KEY_NPAGE: case KEY_C3: return KeyPgDn;
    case KEY_IC: return KeyIns;
    case KEY_DC: return KeyDel;
    case KEY_BTAB: return KeyShiftTab;
    case KEY_BACKSPACE: return KeyBackspace;
    case KEY_ENTER: return KeyEnter;
    // KEY_MOUSE and KEY_RESIZE also come out as 0.
    default: return 0;
  }
}

// Vertical movement is tested first, so a diagonal beyond both limits counts as up or down.
// Reaching a limit is not yet motion: with motionCols 3, 3 columns give 0 and 4 give a code.
// Moving the anchor after a code is left to the caller.
Key MotionKey(int anchorCol, int anchorRow, int col, int row, int motionCols, int motionRows) {
  if (row - anchorRow > motionRows) return KeyMouseDown;
  if (anchorRow - row > motionRows) return KeyMouseUp;
  if (col - anchorCol > motionCols) return KeyMouseRightward;
  if (anchorCol - col > motionCols) return KeyMouseLeftward;
  return 0;
}

}  // namespace ui
