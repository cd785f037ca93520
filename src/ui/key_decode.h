// Pure translation of terminal input into key codes, kept apart from ncurses so it can be tested.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "ui/keys.h"

namespace ui {

// An escape sequence a terminal (xterm, tmux, rxvt, the Linux console) sends for one key.
struct KeySequence {
  std::string_view bytes;
  Key key;
};
// Every sequence we know, Alt-letters (ESC + letter) included. The terminal backend registers each
// with define_key so that terminfo gaps do not matter.
std::span<const KeySequence> KnownKeySequences();

// Decodes the key at the start of input: a known escape sequence, ESC + letter, a UTF-8 character
// (umlauts to CP437), or a single byte. Sets used to the bytes taken. A lone ESC is Esc.
// With atEnd false, returns false (used 0) when the input is only the beginning of a sequence or of
// a UTF-8 character and more bytes may follow; with atEnd true the input is taken as it is.
// Empty input gives false. A known-unusable sequence (an unknown
// escape sequence, a character CP437 lacks) gives true with key 0: drop it.
bool DecodeKeyBytes(std::string_view input, Key& key, std::size_t& used, bool atEnd = true);

// A code from ncurses' wget_wch: isKeyCode for KEY_* values, else a character code point.
// Returns 0 when the key has no code of ours (it is then ignored).
Key TranslateCursesInput(int value, bool isKeyCode);
// Codes ncurses hands out for our define_key sequences: kCursesKeyBase + index into KnownKeySequences.
inline constexpr int kCursesKeyBase = 0x1000;

// Mouse motion from the pointer's movement since the anchor cell (order: down, up, right, left).
// Returns 0 when the movement stays within the thresholds.
Key MotionKey(int anchorCol, int anchorRow, int col, int row, int motionCols, int motionRows);

}  // namespace ui
