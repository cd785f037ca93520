/*
 * Edits single-line fields on the screen and turns the typed text into strings or range-checked
 * numbers. The three Read functions place the field and hand it to EditField, which loops over
 * drawing, reading a key and passing it to a FieldEditor until the editor reports Store or
 * Discard. FieldEditor holds the editing rules and draws nothing. Settings come from the shared
 * InputSettings, and results beyond the text go back through LastExitKey, AbortAll and
 * EmptyNumber.
 */
#include "ui/fields.h"

#include <algorithm>

#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace ui {

using namespace text::literals;

KeySet KeySetOf(std::initializer_list<int> codes) {
  KeySet set;
  // The mask keeps the index inside the 256 bits, so set cannot throw.
  for (int c : codes) set.set(static_cast<std::size_t>(c & 0xFF));
  return set;
}

FieldSettings InputSettings;
Key LastExitKey = 0;
bool AbortAll = false;
bool EmptyNumber = false;
int ErrorBeepCount = 0;
std::function<void()> BeepHook;

void ResetInputSettings() {
  // Replaces the whole record, so ExitKeys, FieldF1Hook and MaskChar go back to their defaults
  // too. BeepHook is a separate variable and stays.
  InputSettings = FieldSettings{};
  if (!ColourScreen) {
    InputSettings.FieldFg = 0;
    InputSettings.FieldBg = 7;
    InputSettings.ErrorFg = 15;
    InputSettings.ErrorBg = 0;
  }
}

namespace {

void SoundErrorBeep() {
  if (!InputSettings.ErrorBeep) return;
  // Counts the beep even when no hook is set.
  ++ErrorBeepCount;
  if (BeepHook) BeepHook();
}

bool IsFieldLetter(unsigned char c) {
  switch (c) {
    case 129: case 132: case 148: case 142: case 153: case 154: case 225:
      return true;
    default:
      return c >= 32 && c <= 126;
  }
}

}  // namespace

// Keeps a reference to the settings, which must outlive the editor; a change to them during
// editing takes effect at the next key. InsertMode is copied, so Ins changes this field and not
// the settings.
FieldEditor::FieldEditor(FieldKind kind, int length, std::string text, const FieldSettings& settings)
    : kind_(kind), length_(std::max(length, 1)), text_(std::move(text)), settings_(settings) {
  if (static_cast<int>(text_.size()) > length_) text_.resize(static_cast<std::size_t>(length_));
  pos_ = settings_.CursorAtStart ? 1 : EndPosition();
  insert_ = settings_.InsertMode;
}

// One place behind the text, but not beyond the field. With length 5, "AB" gives 3 and "ABCDE"
// gives 5, on the last character.
int FieldEditor::EndPosition() const {
  return std::min(static_cast<int>(text_.size()) + 1, length_);
}

bool FieldEditor::Accepts(Key key) const {
  if (kind_ == FieldKind::Number) return key >= '0' && key <= '9';
  return IsFieldLetter(key);
}

void FieldEditor::TypeChar(char ch) {
  // Clearing comes before the test for a full field, so the first typed character is taken even
  // when the old text fills the field.
  if (settings_.FirstKeyClears && firstKey_) {
    text_.clear();
    pos_ = 1;  // an emptied field has its cursor at the start
  }
  const auto at = static_cast<std::size_t>(pos_ - 1);
  if (insert_) {
    if (static_cast<int>(text_.size()) >= length_) return;  // a full field takes nothing more
    text_.insert(at, 1, ch);
  } else if (at < text_.size()) {
    text_[at] = ch;
  } else {
    // pos_ is at most length_, so appending cannot make the text longer than the field.
    text_.push_back(ch);
  }
  // On the last cell the cursor stays put, so in overwrite mode typing D into a full "ABC" of
  // length 3 gives "ABD" and further characters replace the D.
  if (pos_ < length_) ++pos_;
}

FieldEditor::Outcome FieldEditor::HandleKey(Key key) {
  if (kind_ == FieldKind::Upper) key = static_cast<Key>(text::UpCaseChar(static_cast<char>(key)));
  refused_ = false;
  Outcome outcome = Outcome::Editing;
  const int size = static_cast<int>(text_.size());

  // Exit keys are tested before anything else, so a printable character in the set ends the field
  // instead of being typed. Esc and F10 discard from here even when EscEnds is off.
  if (settings_.ExitKeys.test(key)) {
    outcome = (key == KeyEsc || key == KeyF10) ? Outcome::Discard : Outcome::Store;
  } else if (key == KeyEnter || key == KeyMouseLeft) {
    outcome = Outcome::Store;
  } else if (key == KeyEsc || key == KeyMouseRight) {
    if (settings_.EscEnds) outcome = Outcome::Discard;
    else refused_ = true;
  } else if (Accepts(key)) {
    TypeChar(static_cast<char>(key));
  } else {
    switch (key) {
      case KeyBackspace:
        if (pos_ > 1) {
          // The cursor moves first and the character it lands on goes. In "ABC" with length 5 the
          // cursor goes from 4 to 3 and C is erased.
          --pos_;
          if (pos_ <= static_cast<int>(text_.size())) text_.erase(static_cast<std::size_t>(pos_ - 1), 1);
        }
        break;
      case KeyDel:
        // Behind the text there is nothing to erase, and the key passes without a beep.
        if (pos_ <= size) text_.erase(static_cast<std::size_t>(pos_ - 1), 1);
        break;
      case KeyLeft:
      case KeyMouseLeftward:
        if (pos_ > 1) --pos_;
        break;
      case KeyRight:
      case KeyMouseRightward:
        if (pos_ < length_ && pos_ <= size) ++pos_;
        break;
      case KeyHome:
        pos_ = 1;
        break;
      case KeyEnd:
        pos_ = EndPosition();
        break;
      case KeyTab:
        // Jumps 8 places if more than 8 remain in both field and text, else to the end. With
        // length 20 and 15 characters, position 3 goes to 11 and then to 16.
        if (length_ - pos_ > 8 && size - pos_ > 8) pos_ += 8;
        else pos_ = EndPosition();
        break;
      case KeyShiftTab:
        pos_ = pos_ > 8 ? pos_ - 8 : 1;
        break;
      case KeyAltD:
        text_.clear();
        pos_ = 1;
        break;
      case KeyIns:
        insert_ = !insert_;
        break;
      case KeyF1:  // the caller runs the help hook
      case KeyMouseUp:
      case KeyMouseDown:
        break;
      default:
        refused_ = true;
        break;
    }
  }
  // Any first key uses up the clearing, so an arrow key before typing keeps the old text.
  firstKey_ = false;
  return outcome;
}

namespace {

struct Placement {
  int col, row;
};

Placement PlaceField(int col, int row, int length) {
  if (col == 0) col = 2;
  if (row < 1 || row > ScreenLines) row = 2;
  // Moves a field that would pass the right edge to the left: length 10 at column 75 starts at 70
  // and ends in column 79.
  if (col + length + 1 > 81) col = 80 - length;
  return {col, row};
}

// Pads a copy for display. Mask and fill characters never enter the text being edited.
void DrawField(Placement at, int length, const std::string& text, bool rightAlign) {
  const char fill = static_cast<char>(InputSettings.FillChar);
  // A secret is shown as one mask character per typed character.
  const std::string& visible =
      InputSettings.MaskChar ? std::string(text.size(), static_cast<char>(InputSettings.MaskChar)) : text;
  std::string shown = rightAlign ? text::PadRight(visible, length, fill) : text::PadLeft(visible, length, fill);
  PutText(at.col, at.row, MakeAttr(InputSettings.FieldFg, InputSettings.FieldBg), shown);
}

void ShapeFor(bool inserting) {
  if (inserting) CursorBig();
  else CursorNormal();
}

// Edits one field; returns true when the text was stored.
bool EditField(FieldKind kind, Placement at, int length, std::string& text) {
  // Cleared for each field, so ReadNumber has to set it after the edit has returned.
  EmptyNumber = false;
  const int savedCol = CursorCol(), savedRow = CursorRow();
  const int savedStart = CursorStart(), savedEnd = CursorEnd();

  // The editor works on its own copy of the text, which leaves the caller's string untouched until
  // Store.
  FieldEditor editor(kind, length, text, InputSettings);
  ShapeFor(editor.Inserting());
  FieldEditor::Outcome outcome = FieldEditor::Outcome::Editing;
  Key key = 0;
  while (outcome == FieldEditor::Outcome::Editing) {
    DrawField(at, length, editor.Text(), false);
    GotoCell(at.col + editor.Position() - 1, at.row);
    key = ReadKey();
    // HandleKey upper-cases its own copy; doing it here as well makes LastExitKey hold the code
    // the editor acted on.
    if (kind == FieldKind::Upper) key = static_cast<Key>(text::UpCaseChar(static_cast<char>(key)));
    outcome = editor.HandleKey(key);
    if (editor.Refused()) SoundErrorBeep();
    if (outcome == FieldEditor::Outcome::Editing && key == KeyF1 && InputSettings.FieldF1Hook) {
      // The hook gets a copy, so a key it changes does not reach the editor or LastExitKey.
      Key hookKey = key;
      InputSettings.FieldF1Hook(hookKey);
    }
    // Ins may have switched the mode, and the cursor shape shows it.
    ShapeFor(editor.Inserting());
  }

  const bool stored = outcome == FieldEditor::Outcome::Store;
  if (stored) text = editor.Text();
  if (key == KeyF10 && InputSettings.ExitKeys.test(KeyF10)) AbortAll = true;
  LastExitKey = key;
  // After Discard this draws the caller's old text again, cut because it may be longer than the
  // field.
  DrawField(at, length, text.substr(0, static_cast<std::size_t>(length)),
            kind == FieldKind::Number && InputSettings.RightAlignNumbers);
  GotoCell(savedCol, savedRow);
  SetCursorShape(savedStart, savedEnd);
  return stored;
}

}  // namespace

void ReadText(int col, int row, int length, std::string& text) {
  EditField(FieldKind::Text, PlaceField(col, row, length), length, text);
}

void ReadTextUpper(int col, int row, int length, std::string& text) {
  // The editor upper-cases typed keys but not the text it starts with.
  text::UpCaseInPlace(text);
  EditField(FieldKind::Upper, PlaceField(col, row, length), length, text);
}

void ReadNumber(int col, int row, int length, std::uint16_t& value, unsigned minimum, unsigned maximum) {
  if (maximum == 0 || maximum > 65535) maximum = 65535;
  // Equal limits count as no minimum: 5 and 5 allow 0 to 5.
  if (minimum >= maximum) minimum = 0;
  // Corrects the caller's variable itself, so the minimum stays there even when the input is then
  // cancelled.
  if (value < minimum || value > maximum) value = static_cast<std::uint16_t>(minimum);

  const Placement at = PlaceField(col, row, length);
  const std::string oldText = (value == 0 && InputSettings.ZeroAsEmpty) ? std::string() : text::IntToText(value);
  int errorRow = InputSettings.ErrorRow;
  // The error line goes below the field, or above it when the field is on the last row: on 25
  // lines, row 10 gives 11 and row 25 gives 24.
  if (errorRow == 0 || errorRow > ScreenLines) errorRow = at.row == ScreenLines ? at.row - 1 : at.row + 1;

  // Shows an error line; Esc or the right button there puts the old value back.
  auto complain = [&](std::string_view message, std::string& text) {
    SoundErrorBeep();
    std::string line(message.substr(0, 80));
    const Key answer = ShowLineMessage(1, errorRow, InputSettings.ErrorFg, InputSettings.ErrorBg, text::PadCentre(line, 80));
    if (answer == KeyEsc || answer == KeyMouseRight) text = oldText;
  };

  // Declared outside the loop, so a rejected entry comes back for correction.
  std::string text = oldText;
  for (;;) {
    EditField(FieldKind::Number, at, length, text);
    const bool cancelled = LastExitKey == KeyEsc || LastExitKey == KeyF10 || LastExitKey == KeyMouseRight;
    // With EscEnds off, an Esc that ended the field through ExitKeys does not cancel here; the
    // text goes on to the checks below.
    if ((cancelled && InputSettings.EscEnds) || (text.empty() && InputSettings.EmptyEndsNumber)) {
      EmptyNumber = text.empty();
      return;
    }
    if (text.empty()) {
      complain("Ungültige Zahl - bitte Taste drücken..."_dos, text);
      continue;
    }
    unsigned long number = 0;
    for (char c : text) {  // the field holds digits only; stop counting once beyond any range
      number = number * 10 + static_cast<unsigned long>(c - '0');
      // Stops long digit strings before they overflow. "99999999999" stops after seven digits at
      // 9999999, which is above any permitted maximum and so fails the range check.
      if (number > 1000000) break;
    }
    if (number < minimum || number > maximum) {
      const std::string message = std::string(" Fehler! Wert muß zwischen "_dos) + text::IntToText(minimum) + " und " + text::IntToText(maximum) +
                std::string(" liegen - Bitte Taste drücken..."_dos);
      complain(message, text);
      continue;
    }
    value = static_cast<std::uint16_t>(number);
    return;
  }
}

}  // namespace ui
