/*
 * Feeds the key reader from a script of keys, pauses and mouse reports and checks what each read
 * returns and what it leaves behind. Input is pushed before it is read, because an exhausted
 * script answers with a substitute key or a timeout instead of blocking. Reads share the script
 * and globals such as LastKeyExtended and MotionCols, so the order of the statements matters. The
 * last test needs no screen and pins the numeric key codes.
 */
#include <vector>

#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/screen_test_support.h"

using namespace ui;

using UiScreenKeyReader = HeadlessScreen;

TEST_F(UiScreenKeyReader, ScriptedKeysArriveInOrderAndAnEmptyScriptGivesEsc) {
  HeadlessPushKeys("ab");
  HeadlessPushKey(KeyF1, true);
  EXPECT_EQ(ReadKey(), 'a');
  // The flag describes the latest read only, so it has to be checked before the next one. It is
  // needed because codes overlap: 225 is ß as a character and lies in the Ctrl-F1 to Ctrl-F10
  // range as an extended key.
  EXPECT_FALSE(LastKeyExtended);
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(ReadKey(), KeyF1);
  EXPECT_TRUE(LastKeyExtended);
  EXPECT_EQ(ReadKey(), KeyEsc);
  EXPECT_EQ(ReadKey(), KeyEsc);
  // Only the two reads past the end of the script are counted, not the three that found a key.
  EXPECT_EQ(HeadlessExhaustedReads(), 2);
  HeadlessExhaustedKey = KeyF10;
  EXPECT_EQ(ReadKeyNoMotion(), KeyF10);
}

TEST_F(UiScreenKeyReader, HooksRunWhileWaitingAndMayChangeTheKey) {
  int idleCalls = 0;
  SetIdleHook([&idleCalls] {
    ++idleCalls;
    PutText(75, 1, 0x1F, "12:00");  // a clock may draw
  });
  std::vector<Key> seenByHook;
  SetKeyHook([&seenByHook](Key& key) {
    seenByHook.push_back(key);
    // Clearing the key does not make ReadKey wait for another one: the caller gets 0 and must cope
    // with it.
    if (key == KeyAltFn(1)) key = 0;  // a hot key the hook handled itself
  });
  HeadlessPushTimeout();
  HeadlessPushTimeout();
  HeadlessPushKey('x');
  HeadlessPushKey(KeyAltFn(1), true);
  EXPECT_EQ(ReadKey(), 'x');
  // Three is more than the two scripted pauses, so one idle call per pause would not be enough.
  // Further calls are allowed.
  EXPECT_GE(idleCalls, 3);
  EXPECT_EQ(ScreenText(1, 75, 5), "12:00");
  EXPECT_EQ(ReadKey(), 0);
  // The hook records each key before clearing it, so the hot key appears here although the caller
  // saw 0.
  EXPECT_EQ(seenByHook, (std::vector<Key>{'x', KeyAltFn(1)}));
}

TEST_F(UiScreenKeyReader, ReadKeyUpperUsesTheCodePageRule) {
  // The literal is split because a hex escape takes in all hex digits that follow, and "1" would
  // become part of \x81. The last key, ß, has no capital in CP437 and must come back unchanged.
  HeadlessPushKeys("a\x84\x81" "1");
  HeadlessPushKey(KeySharpS);
  EXPECT_EQ(ReadKeyUpper(), 'A');
  EXPECT_EQ(ReadKeyUpper(), KeyUmlautUpperA);
  EXPECT_EQ(ReadKeyUpper(), KeyUmlautUpperU);
  EXPECT_EQ(ReadKeyUpper(), '1');
  EXPECT_EQ(ReadKeyUpper(), KeySharpS);
}

TEST_F(UiScreenKeyReader, TimedReading) {
  EXPECT_EQ(ReadKeyTimed(1500), KeyNone);  // empty script: the time runs out
  HeadlessPushTimeout();
  HeadlessPushKey('k');
  EXPECT_EQ(ReadKeyTimed(1500), KeyNone);  // the wait timed out before the key came
  // The scripted pause was used up by the read before, while the key behind it stayed queued.
  EXPECT_EQ(ReadKeyTimed(1500), 'k');
  // Motion does not end a timed wait; a button does and is consumed.
  HeadlessPushMouse(40, 13, false, false);
  HeadlessPushMouse(40, 20, false, false);
  HeadlessPushMouse(40, 20, true, false);
  EXPECT_EQ(ReadKeyTimed(1500), KeyMouseLeft);
  // The two motion reports were consumed along with the click, although the move of seven rows
  // exceeds the threshold.
  EXPECT_EQ(HeadlessPendingInput(), 0);
  HeadlessPushKey('w');
  WaitKeyOrTime(500);
  EXPECT_EQ(HeadlessPendingInput(), 0);
}

TEST_F(UiScreenKeyReader, WaitKeepingKeyLeavesTheKeyForTheNextRead) {
  HeadlessPushKey(KeyF2, true);
  WaitKeyOrTimeKeepingKey(1500);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), KeyF2);
  // The extended flag has to survive being held back, or F2 would look like an ordinary character.
  EXPECT_TRUE(LastKeyExtended);
  // A click ends the wait and is gone; with nothing typed the time runs out.
  HeadlessPushMouse(40, 13, true, false);
  WaitKeyOrTimeKeepingKey(1500);
  EXPECT_FALSE(KeyPressed());
  HeadlessPushTimeout();
  WaitKeyOrTimeKeepingKey(1500);
  EXPECT_FALSE(KeyPressed());
}

TEST_F(UiScreenKeyReader, KeyPressedLooksAheadWithoutTakingTheKey) {
  EXPECT_FALSE(KeyPressed());
  HeadlessPushKey('z');
  EXPECT_TRUE(KeyPressed());
  // Asking twice shows that the first look did not use up the key.
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'z');
  HeadlessPushKey('q');
  EXPECT_TRUE(KeyPressed());
  // Flushing must also discard a key that KeyPressed has already looked at.
  FlushKeys();
  EXPECT_FALSE(KeyPressed());
}

TEST_F(UiScreenKeyReader, MouseButtons) {
  HeadlessPushMouse(10, 5, true, false);   // left pressed
  HeadlessPushMouse(10, 5, false, false);  // released: nothing
  HeadlessPushMouse(11, 5, false, true);   // right
  HeadlessPushMouse(11, 5, true, true);    // both held: nothing
  HeadlessPushMouse(11, 5, false, false);
  HeadlessPushKey('e');
  // A button counts when it goes down on its own. Reading left, right and then 'e' in direct
  // succession shows that the releases and the both-held report gave no code.
  EXPECT_EQ(ReadKey(), KeyMouseLeft);
  EXPECT_TRUE(LastKeyExtended);
  EXPECT_EQ(ReadKey(), KeyMouseRight);
  EXPECT_EQ(ReadKey(), 'e');
}

TEST_F(UiScreenKeyReader, MouseMotionBeyondTheThresholds) {
  EXPECT_TRUE(MousePresent);
  EXPECT_EQ(MotionRows, 1);
  EXPECT_EQ(MotionCols, 3);
  struct Step {
    int col, row;
  };
  // Each code measures from where the last one was given (first report: the starting point).
  const Step steps[] = {{40, 13}, {40, 14}, {40, 15}, {40, 13}, {43, 13}, {44, 13}, {40, 13}, {40, 13}};
  // Eight reports yield four codes. The first sets the starting point, {40, 14} and {43, 13} only
  // reach the limits without exceeding them, and the repeated {40, 13} does not move.
  for (const Step& s : steps) HeadlessPushMouse(s.col, s.row, false, false);
  HeadlessPushKey('.');
  EXPECT_EQ(ReadKey(), KeyMouseDown);       // 13 -> 15: 2 > 1
  EXPECT_EQ(ReadKey(), KeyMouseUp);         // 15 -> 13
  EXPECT_EQ(ReadKey(), KeyMouseRightward);  // 40 -> 44: 4 > 3
  EXPECT_EQ(ReadKey(), KeyMouseLeftward);   // 44 -> 40
  EXPECT_EQ(ReadKey(), '.');

  MotionCols = 2;
  HeadlessPushMouse(43, 13, false, false);
  HeadlessPushKey('.');
  // The last code was given at column 40, so column 43 is 3 away, which now exceeds the limit of
  // 2.
  EXPECT_EQ(ReadKey(), KeyMouseRightward);
  EXPECT_EQ(ReadKey(), '.');

  // Ignored without motion codes or for one call, buttons still count.
  MotionKeysOff = true;
  HeadlessPushMouse(43, 20, false, false);
  HeadlessPushKey('.');
  // Row 20 is seven rows from the reference point, so only MotionKeysOff keeps a motion code from
  // arriving before the '.'.
  EXPECT_EQ(ReadKey(), '.');
  MotionKeysOff = false;
  HeadlessPushMouse(43, 2, false, false);
  HeadlessPushMouse(43, 2, true, false);
  EXPECT_EQ(ReadKeyNoMotion(), KeyMouseLeft);
}

TEST(UiScreenKeyCodes, TableValues) {
  EXPECT_EQ(KeyF1, 187);
  EXPECT_EQ(KeyF10, 196);
  EXPECT_EQ(KeyShiftF1, 212);
  EXPECT_EQ(KeyShiftF10, 221);
  EXPECT_EQ(KeyCtrlF1, 222);
  EXPECT_EQ(KeyCtrlF10, 231);
  EXPECT_EQ(KeyAltF1, 232);
  EXPECT_EQ(KeyAltF10, 241);
  EXPECT_EQ(KeyF11, 139);
  EXPECT_EQ(KeyF12, KeyMouseLeftward);  // the same code, as on the PC
  // With shared values, the code alone cannot tell Shift-F11 from the right button, so a handler
  // for one also receives the other.
  EXPECT_EQ(KeyShiftF11, KeyMouseRight);
  EXPECT_EQ(KeyShiftTab, 143);
  EXPECT_EQ((std::array{KeyHome, KeyUp, KeyPgUp, KeyLeft, KeyRight, KeyEnd, KeyDown, KeyPgDn, KeyIns, KeyDel}),
            (std::array<Key, 10>{199, 200, 201, 203, 205, 207, 208, 209, 210, 211}));
  struct Alt {
    char letter;
    Key code;
  } alts[] = {{'b', 176}, {'c', 174}, {'d', 160}, {'e', 146}, {'g', 162}, {'n', 177},
              {'o', 152}, {'v', 175}, {'x', 173}, {'z', 172}, {'Q', 144}, {'M', 178}};
  // The table mixes cases on purpose: 'Q' and 'M' must be found just like the lower-case letters.
  for (const Alt& a : alts) EXPECT_EQ(AltLetterKey(a.letter), a.code) << a.letter;
  EXPECT_EQ(AltLetterKey('1'), 0);
}
