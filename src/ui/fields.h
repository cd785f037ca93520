// The single-line field editor every typed value goes through: text, upper-case text and
// unsigned numbers with a range. The caller inspects LastExitKey to move between fields.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "ui/keys.h"

namespace ui {

using KeySet = std::bitset<256>;
KeySet KeySetOf(std::initializer_list<int> codes);

struct FieldSettings {
  unsigned char FillChar = 250;       // shown behind the text up to the field length
  bool ErrorBeep = true;              // refused keys and error lines beep
  bool CursorAtStart = false;         // else the cursor starts behind the text
  bool InsertMode = false;            // else a field starts in overwrite mode
  bool EscEnds = true;                // Esc and the right button end a field without storing
  bool EmptyEndsNumber = true;        // an empty number field ends the input, value unchanged
  bool RightAlignNumbers = false;     // a finished number field shows its digits right-aligned
  bool FirstKeyClears = true;         // the first accepted character replaces the whole text
  bool ZeroAsEmpty = true;            // a number field holding 0 starts empty
  KeySet ExitKeys = KeySetOf({KeyEnter, KeyMouseLeft});
  int FieldFg = 0, FieldBg = 2;       // FieldColours
  int ErrorFg = 12, ErrorBg = 0;      // ErrorColours of the number error line
  int ErrorRow = 0;                   // 0: next to the field
  std::function<void(Key&)> FieldF1Hook;  // F1 in a field; empty does nothing
  unsigned char MaskChar = 0;         // not 0: every character is shown as this one (passwords)
};

// Module state: set by the program before fields are read.
extern FieldSettings InputSettings;
// The defaults above, with the monochrome colours when the screen is monochrome.
void ResetInputSettings();

// Results of the last field.
extern Key LastExitKey;
extern bool AbortAll;     // a field was ended with F10; the caller clears it
extern bool EmptyNumber;  // the last number input ended on an empty field

// How many error beeps were sounded so far, and where they go (the backend has no speaker).
extern int ErrorBeepCount;
extern std::function<void()> BeepHook;

// The text changes only when the field ends with a key that stores.
void ReadText(int col, int row, int length, std::string& text);
void ReadTextUpper(int col, int row, int length, std::string& text);
// A maximum of 0 means 65535; a minimum not below the maximum becomes 0.
void ReadNumber(int col, int row, int length, std::uint16_t& value, unsigned minimum, unsigned maximum);

enum class FieldKind { Text, Upper, Number };

// The editing rules of one field over a text buffer, without any drawing.
class FieldEditor {
 public:
  enum class Outcome { Editing, Store, Discard };

  FieldEditor(FieldKind kind, int length, std::string text, const FieldSettings& settings);

  // Handles one key code (upper-cased first in upper-case fields).
  Outcome HandleKey(Key key);

  const std::string& Text() const { return text_; }
  int Position() const { return pos_; }  // 1 .. length
  bool Inserting() const { return insert_; }
  bool Refused() const { return refused_; }  // the last key was refused
  int Length() const { return length_; }

 private:
  bool Accepts(Key key) const;
  void TypeChar(char ch);
  int EndPosition() const;

  FieldKind kind_;
  int length_;
  std::string text_;
  const FieldSettings& settings_;
  int pos_ = 1;
  bool insert_ = false;
  bool firstKey_ = true;
  bool refused_ = false;
};

}  // namespace ui
