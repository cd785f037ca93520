/*
 * Tests the input fields in two layers: FieldEditor alone, which turns keys into text and a cursor
 * position, and ReadText, ReadTextUpper and ReadNumber on the headless screen. Keys are queued
 * first, then the read call takes them until one ends the field. A key hook runs as a key is about
 * to be read, which lets a test look at the screen while the field is still open. Settings and
 * results such as InputSettings, AbortAll, LastExitKey and ErrorBeepCount are global, so the
 * fixture resets what would carry over.
 */
#include "ui/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"

using namespace ui;
using namespace text::literals;

namespace {

// Base for the tests on the screen. Mind the order of arguments: ReadText takes column then row,
// but ScreenText takes row then column.
class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitScreen(BackendKind::Headless);
    // Must come before the assignments below, which it would otherwise undo.
    ResetInputSettings();
    // The shell's settings.
    InputSettings.CursorAtStart = true;
    // The tests that end a field with a mouse button, F10 or Alt-X depend on this set; a test that
    // wants such a key refused has to narrow it.
    InputSettings.ExitKeys = KeySetOf({13, 27, 133, 141, 173, 196});
    AbortAll = false;
    ErrorBeepCount = 0;
  }
  // The hooks capture local variables of the tests by reference and must not outlive them.
  void TearDown() override { SetKeyHook(nullptr); }

  // Takes int so that key constants and plain characters can stand in one list.
  static void Keys(std::initializer_list<int> keys) {
    for (int k : keys) HeadlessPushKey(static_cast<Key>(k));
  }
  // A "\r" in the text arrives as Enter and ends the field.
  static void Type(std::string_view text) { HeadlessPushKeys(text); }
};

// ---- the editing rules, without the screen ----

struct EditCase {
  const char* name;
  std::string text;
  int length;
  bool insert;
  std::vector<int> keys;
  std::string expectText;
  // Counts from 1. It may stand one behind the text but not behind the field: "AB" in a field of
  // 10 ends at 3, "ABCD" in a field of 4 ends at 4.
  int expectPos;
};

TEST(FieldEditorRules, EditingKeys) {
  // The rows that type into existing text begin with a movement or editing key, because a
  // character as the very first key would replace the text. Shift-Tab goes from 21, behind 20
  // letters, to 21 - 8 = 13. Tab goes from 1 to 9, but with nine letters it acts as End and lands
  // on 10.
  const std::vector<EditCase> cases = {
      {"backspace at start does nothing", "ABC", 10, false, {KeyHome, KeyBackspace}, "ABC", 1},
      {"backspace deletes left of cursor", "ABC", 10, false, {KeyEnd, KeyBackspace}, "AB", 3},
      {"del deletes at cursor", "ABC", 10, false, {KeyHome, KeyDel}, "BC", 1},
      {"del behind text does nothing", "ABC", 10, false, {KeyEnd, KeyDel}, "ABC", 4},
      {"left stops at 1", "ABC", 10, false, {KeyHome, KeyLeft, KeyMouseLeftward}, "ABC", 1},
      {"right stops behind text", "AB", 10, false, {KeyHome, KeyRight, KeyRight, KeyRight, KeyMouseRightward}, "AB", 3},
      {"right stops on last position", "ABCD", 4, false, {KeyHome, KeyRight, KeyRight, KeyRight, KeyRight}, "ABCD", 4},
      {"end of full field is last position", "ABCD", 4, false, {KeyHome, KeyEnd}, "ABCD", 4},
      {"tab jumps 8", "ABCDEFGHIJKLMNOPQRST", 30, false, {KeyHome, KeyTab}, "ABCDEFGHIJKLMNOPQRST", 9},
      {"tab near end of text acts as end", "ABCDEFGHI", 30, false, {KeyHome, KeyTab}, "ABCDEFGHI", 10},
      {"tab near end of field acts as end", "ABCDEFGHIJ", 10, false, {KeyHome, KeyTab, KeyTab}, "ABCDEFGHIJ", 10},
      {"shift-tab back 8", "ABCDEFGHIJKLMNOPQRST", 30, false, {KeyEnd, KeyShiftTab}, "ABCDEFGHIJKLMNOPQRST", 13},
      {"shift-tab near start to 1", "ABCDEFGH", 30, false, {KeyEnd, KeyShiftTab, KeyShiftTab}, "ABCDEFGH", 1},
      {"alt-d empties", "ABC", 10, false, {KeyEnd, KeyAltD}, "", 1},
      {"moving first, then typing edits", "ABC", 10, false, {KeyHome, 'x'}, "xBC", 2},
      {"insert mode inserts", "ABC", 10, true, {KeyHome, KeyRight, 'x'}, "AxBC", 3},
      {"ins toggles to insert", "ABC", 10, false, {KeyHome, KeyIns, 'x'}, "xABC", 2},
      {"full field in insert mode takes nothing", "ABCD", 4, true, {KeyHome, 'x'}, "ABCD", 1},
      {"overwrite replaces last character", "ABCD", 4, false, {KeyEnd, 'x'}, "ABCx", 4},
      {"overwrite appends behind text", "AB", 4, false, {KeyEnd, 'x', 'y'}, "ABxy", 4},
      {"umlauts accepted", "", 5, false, {KeyEnd, 132, 225}, "\x84\xE1", 3},
      {"graphics characters refused", "", 5, false, {KeyEnd, 0xB3, 0xFE}, "", 1},
  };
  for (const auto& c : cases) {
    FieldSettings settings;
    settings.InsertMode = c.insert;
    FieldEditor editor(FieldKind::Text, c.length, c.text, settings);
    // Keys without effect, such as Backspace at the start, must also report Editing; they do not
    // end the field.
    for (int k : c.keys) EXPECT_EQ(editor.HandleKey(static_cast<Key>(k)), FieldEditor::Outcome::Editing) << c.name;
    EXPECT_EQ(editor.Text(), c.expectText) << c.name;
    EXPECT_EQ(editor.Position(), c.expectPos) << c.name;
  }
}

TEST(FieldEditorRules, FullFieldInInsertModeIsNotRefused) {
  FieldSettings settings;
  settings.InsertMode = true;
  FieldEditor editor(FieldKind::Text, 3, "ABC", settings);
  editor.HandleKey(KeyHome);
  editor.HandleKey('x');
  // A character that finds no room is dropped quietly, whereas F5 has no use in the field and
  // counts as refused. On the screen it is the refused keys that beep.
  EXPECT_FALSE(editor.Refused());
  editor.HandleKey(KeyF5);
  EXPECT_TRUE(editor.Refused());
}

TEST(FieldEditorRules, NumberFieldsTakeDigitsOnly) {
  FieldSettings settings;
  FieldEditor editor(FieldKind::Number, 5, "", settings);
  // The letter and the blank between the digits vanish without ending the input.
  for (Key k : {Key('1'), Key('a'), Key(' '), Key('2')}) editor.HandleKey(k);
  EXPECT_EQ(editor.Text(), "12");
}

// ---- fields on the screen ----

TEST_F(FieldTest, FirstKeyReplacesTheDefault) {
  std::string text = "ALT";
  // The 'n' is the first key, so it clears "ALT" before it is inserted.
  Type("neu\r");
  ReadText(10, 5, 8, text);
  EXPECT_EQ(text, "neu");
  EXPECT_EQ(LastExitKey, KeyEnter);
}

TEST_F(FieldTest, DrawsTextFillAndColoursAndRestoresTheCursor) {
  InputSettings.FieldFg = 1;
  InputSettings.FieldBg = 7;
  GotoCell(3, 3);
  SetCursorShape(6, 7);
  std::string text = "abc";
  std::string seen;
  // Sampled while the field is open; Enter is the sole key, so the hook sees the untouched default
  // text.
  SetKeyHook([&](Key&) { seen = ScreenText(5, 10, 70); });
  Keys({KeyEnter});
  ReadText(20, 5, 70, text);  // 20 + 70 + 1 > 81: moved to column 10
  // Three letters and 67 fill characters make up the 70 cells.
  EXPECT_EQ(seen, "abc" + std::string(67, '\xFA'));
  EXPECT_EQ(ReadScreenAttr(10, 5), MakeAttr(1, 7));
  // 10 + 70 - 1 = 79 is the last cell of the field.
  EXPECT_EQ(ReadScreenAttr(79, 5), MakeAttr(1, 7));
  EXPECT_EQ(ReadScreenChar(9, 5), ' ');
  // The field moves the cursor and sets its shape while it is open, so both have to be put back to
  // what was set above.
  EXPECT_EQ(CursorCol(), 3);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorStart(), 6);
}

TEST_F(FieldTest, CursorShapeFollowsTheMode) {
  std::vector<int> starts;
  // Called before a key takes effect: entry 0 belongs to 'a', entry 2 to 'b', which is the first
  // one after Ins.
  SetKeyHook([&](Key&) { starts.push_back(CursorStart()); });
  std::string text;
  Keys({'a', KeyIns, 'b', KeyEnter});
  ReadText(5, 5, 10, text);
  CursorNormal();
  // The shapes are read back from the screen, so the test does not depend on their line numbers.
  const int normal = CursorStart();
  CursorBig();
  const int big = CursorStart();
  ASSERT_EQ(starts.size(), 4u);
  EXPECT_EQ(starts[0], normal);  // overwrite
  EXPECT_EQ(starts[2], big);     // insert after Ins
  EXPECT_EQ(text, "ab");
}

TEST_F(FieldTest, ExitKeysOfTheShell) {
  struct Case {
    Key key;
    const char* expect;
    bool abort;
  };
  // Esc and F10 give the old text back, the others take over what was typed. F10 additionally sets
  // AbortAll.
  for (const Case c : {Case{KeyMouseRight, "NEU", false}, Case{KeyEsc, "ALT", false}, Case{KeyF10, "ALT", true},
                       Case{KeyAltX, "NEU", false}, Case{KeyMouseLeft, "NEU", false}}) {
    // Nothing in the field is relied on to clear the flag, which the F10 round leaves set.
    AbortAll = false;
    std::string text = "ALT";
    Type("NEU");
    Keys({c.key});
    ReadText(5, 5, 10, text);
    EXPECT_EQ(text, c.expect) << int(c.key);
    EXPECT_EQ(AbortAll, c.abort) << int(c.key);
    EXPECT_EQ(LastExitKey, c.key);
    // The field shows what the caller's variable holds.
    EXPECT_EQ(ScreenText(5, 5, 3), c.expect) << int(c.key);
  }
}

TEST_F(FieldTest, EscWithoutEscEndsIsRefused) {
  InputSettings.EscEnds = false;
  InputSettings.ExitKeys = KeySetOf({13});
  std::string text = "ALT";
  Keys({KeyEsc, KeyMouseRight, KeyEnter});
  ReadText(5, 5, 10, text);
  EXPECT_EQ(text, "ALT");
  // One beep for Esc and one for the right button, as neither may end the field with these
  // settings.
  EXPECT_EQ(ErrorBeepCount, 2);
  EXPECT_EQ(LastExitKey, KeyEnter);
}

TEST_F(FieldTest, RefusedKeysBeepOnlyWhenAsked) {
  std::string text;
  Keys({KeyF5, KeyPgUp, KeyEnter});
  ReadText(5, 5, 10, text);
  EXPECT_EQ(ErrorBeepCount, 2);
  InputSettings.ErrorBeep = false;
  Keys({KeyF5, KeyEnter});
  ReadText(5, 5, 10, text);
  // The count goes on across both fields; with the beep switched off the second F5 adds nothing.
  EXPECT_EQ(ErrorBeepCount, 2);
}

TEST_F(FieldTest, F1CallsTheHelpHook) {
  int calls = 0;
  // F1 goes to this hook and is then used up: it neither beeps nor ends the field nor touches the
  // text.
  InputSettings.FieldF1Hook = [&](Key& k) {
    EXPECT_EQ(k, KeyF1);
    ++calls;
  };
  std::string text;
  Keys({KeyF1, 'a', KeyEnter});
  ReadText(5, 5, 10, text);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(ErrorBeepCount, 0);
}

TEST_F(FieldTest, UpperCaseField) {
  std::string text = "abc";
  std::string shown;
  SetKeyHook([&](Key&) { if (shown.empty()) shown = ScreenText(5, 5, 3); });
  // End comes first so that the letters are added behind "abc" and do not replace it.
  Keys({KeyEnd, KeyUmlautLowerA, 'x', KeyEnter});
  ReadTextUpper(5, 5, 10, text);
  EXPECT_EQ(shown, "ABC");
  EXPECT_EQ(text, "ABC\x8EX");  // ä became Ä
}

TEST_F(FieldTest, PlacementRules) {
  std::string text = "x";
  Keys({KeyEnter});
  ReadText(0, 0, 5, text);  // column 0 becomes 2, row 0 becomes 2
  EXPECT_EQ(ScreenText(2, 2, 2), "x\xFA");
  Keys({KeyEnter});
  // Column 1 is valid and stays; row 30 lies below the screen and becomes 2.
  ReadText(1, 30, 5, text);
  EXPECT_EQ(ScreenText(2, 1, 2), "x\xFA");
}

// ---- numbers ----

class NumberTest : public FieldTest {
 protected:
  // Every text on the error row at the moment a key is read.
  std::vector<std::string> errorLines;
  // The wait for a key after a message also passes through the key hook, so one message is
  // recorded once. Blank rows are skipped, which keeps the ordinary keys of the field out of the
  // list.
  void WatchRow(int row) {
    SetKeyHook([this, row](Key&) {
      const std::string line = text::Strip(ScreenText(row), text::StripMode::Both);
      if (!line.empty()) errorLines.push_back(line);
    });
  }
};

TEST_F(NumberTest, RangeMessagesForTooLargeAndTooSmall) {
  std::uint16_t value = 0;
  WatchRow(6);
  // 70000 does not fit in 16 bits. Cut down it would be 4464, which lies inside the range, so the
  // check has to come before the value is stored.
  Type("70000\r");
  // The blank answers the message, then Alt-D empties the field for the next number.
  Keys({' ', KeyAltD});
  Type("15\r");
  Keys({' ', KeyAltD});
  Type("300\r");
  ReadNumber(10, 5, 5, value, 16, 0);  // the range becomes 16..65535
  EXPECT_EQ(value, 300);
  const std::string range = std::string("Fehler! Wert muß zwischen 16 und 65535 liegen - Bitte Taste drücken..."_dos);
  ASSERT_EQ(errorLines.size(), 2u);
  EXPECT_EQ(errorLines[0], range);
  EXPECT_EQ(errorLines[1], range);
  EXPECT_EQ(ErrorBeepCount, 2);
  // The line is centred in 80 columns in the error colours and gone afterwards.
  EXPECT_EQ(text::Strip(ScreenText(6), text::StripMode::Both), "");
}

TEST_F(NumberTest, ErrorLineCentredInErrorColours) {
  InputSettings.ErrorFg = 15;
  InputSettings.ErrorBg = 4;
  InputSettings.ErrorRow = 25;
  std::uint16_t value = 50;
  std::string line;
  unsigned char attr = 0;
  SetKeyHook([&](Key&) {
    // Keeps the first message line seen; column 40 is blank until the centred text appears.
    if (line.empty() && ReadScreenChar(40, 25) != ' ') {
      line = ScreenText(25);
      // Column 1 holds padding, so this shows that the colours cover the whole row and not just
      // the text.
      attr = ReadScreenAttr(1, 25);
    }
  });
  Keys({KeyAltD});
  Type("5\r");
  Keys({KeyEsc});  // Esc on the message puts the old value back into the field
  Keys({KeyEnter});
  ReadNumber(10, 5, 5, value, 10, 100);
  EXPECT_EQ(value, 50);
  const std::string message = std::string(" Fehler! Wert muß zwischen 10 und 100 liegen - Bitte Taste drücken..."_dos);
  EXPECT_EQ(line, text::PadCentre(message, 80));
  EXPECT_EQ(attr, MakeAttr(15, 4));
}

TEST_F(NumberTest, EmptyFieldEndsOrComplains) {
  std::uint16_t value = 7;
  Keys({KeyAltD, KeyEnter});
  ReadNumber(10, 5, 5, value, 0, 100);
  EXPECT_EQ(value, 7);
  // The value is still the old 7, so EmptyNumber is how the caller learns that nothing was
  // entered.
  EXPECT_TRUE(EmptyNumber);

  InputSettings.EmptyEndsNumber = false;
  WatchRow(6);
  // The blank answers the message; the field then stays open for the 42.
  Keys({KeyAltD, KeyEnter, ' '});
  Type("42\r");
  ReadNumber(10, 5, 5, value, 0, 100);
  EXPECT_EQ(value, 42);
  EXPECT_FALSE(EmptyNumber);
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_EQ(errorLines[0], std::string("Ungültige Zahl - bitte Taste drücken..."_dos));
}

TEST_F(NumberTest, ZeroStartsEmptyAndEscKeepsTheValue) {
  std::uint16_t value = 0;
  std::string shown;
  SetKeyHook([&](Key&) { if (shown.empty()) shown = ScreenText(5, 10, 5); });
  Type("12");
  Keys({KeyEsc});
  ReadNumber(10, 5, 5, value, 0, 0);
  // A value of 0 is shown as an empty field, not as the digit 0.
  EXPECT_EQ(shown, std::string(5, '\xFA'));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(LastExitKey, KeyEsc);
}

TEST_F(NumberTest, ValueOutsideTheRangeStartsAtTheMinimum) {
  std::uint16_t value = 500;
  // Enter accepts what the field starts with: 500 lies above 100 and was replaced by the minimum
  // 20.
  Keys({KeyEnter});
  ReadNumber(10, 5, 5, value, 20, 100);
  EXPECT_EQ(value, 20);
}

TEST_F(NumberTest, RightAlignedWhenFinished) {
  InputSettings.RightAlignNumbers = true;
  std::uint16_t value = 0;
  Type("42\r");
  ReadNumber(10, 5, 5, value, 0, 0);
  EXPECT_EQ(value, 42);
  // The digits move to the right edge of the five cells, with three fill characters before them.
  EXPECT_EQ(ScreenText(5, 10, 5), "\xFA\xFA\xFA" "42");
}

TEST_F(NumberTest, ErrorRowAboveAFieldOnTheLastRow) {
  std::uint16_t value = 0;
  // No row is left below row 25, so the message goes to the one above.
  WatchRow(24);
  // The blank behind "\r" answers the message for 999.
  Type("999\r ");
  Keys({KeyAltD});
  Type("9\r");
  ReadNumber(10, 25, 5, value, 1, 10);
  EXPECT_EQ(value, 9);
  ASSERT_EQ(errorLines.size(), 1u);
}

}  // namespace
