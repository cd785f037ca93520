/*
 * Checks how terminal bytes, curses codes and pointer travel become Key codes, without starting a
 * curses session. A generated table pairs byte strings with expected keys and is run through
 * DecodeKeyBytes, which reports the key and the number of bytes consumed through its reference
 * arguments. The registered escape sequences are then compared with what the curses route returns
 * for the same table entry, so both routes have to agree. The remaining tests use hand-picked
 * input for cut-off, unknown and unmappable cases. A true return with key 0 means that bytes were
 * consumed but no key came of them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/key_decode.h"

#include <curses.h>

using namespace ui;

namespace {

// The name only labels failure messages, and several entries share one, so the bytes are what
// identifies a case.
struct SequenceCase {
  const char* name;  // tmux's key name
  std::string bytes;
  Key key;
};

// What xterm and tmux send for every key of the key table.
std::vector<SequenceCase> TerminalSequences() {
  std::vector<SequenceCase> cases;
  const char* ss3[4] = {"P", "Q", "R", "S"};
  // These numbers skip 16 and 22, so they are looked up instead of computed: F6 takes tilde[5],
  // which is "17".
  const char* tilde[12] = {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21", "23", "24"};
  for (int n = 1; n <= 10; ++n) {
    const std::string f = "F" + std::to_string(n);
    const std::string i = n <= 4 ? std::string(ss3[n - 1]) : std::string(tilde[n - 1]);
    // Puts the modifier before the final character. With "5", F1 becomes ESC [1;5P and F5 becomes
    // ESC [15;5~. The calls below show the digits in use: 2 for Shift, 3 for Alt, 5 for Ctrl.
    auto with = [&](const char* mod) {
      return n <= 4 ? "\x1b[1;" + std::string(mod) + i : "\x1b[" + i + ";" + mod + "~";
    };
    // Plain F1 to F4 start with ESC O, unlike their modified forms, which start with ESC [.
    cases.push_back({"F", n <= 4 ? "\x1bO" + i : "\x1b[" + i + "~", KeyFn(n)});
    cases.push_back({"S-F", with("2"), KeyShiftFn(n)});
    cases.push_back({"C-F", with("5"), KeyCtrlFn(n)});
    cases.push_back({"M-F", with("3"), KeyAltFn(n)});
    // F1 to F4 have a second, numbered spelling, such as ESC [11~ for F1. From F5 on, the numbered
    // form is already the plain one, so the guard avoids duplicates.
    if (n <= 4) cases.push_back({"F (rxvt)", "\x1b[" + std::string(tilde[n - 1]) + "~", KeyFn(n)});
  }
  // Keys that follow no formula. One key may have several spellings (Home has four), and each must
  // decode alike. The accented letters arrive as two UTF-8 bytes and are expected as one CP437
  // code: ä gives 132.
  const std::vector<SequenceCase> fixed = {
      {"F11", "\x1b[23~", KeyF11},       {"F12", "\x1b[24~", KeyF12},       {"S-F11", "\x1b[23;2~", KeyShiftF11},
      {"S-F12", "\x1b[24;2~", KeyShiftF12}, {"C-F11", "\x1b[23;5~", KeyCtrlF11}, {"M-F12", "\x1b[24;3~", KeyAltF12},
      {"BTab", "\x1b[Z", KeyShiftTab},
      {"Home", "\x1b[1~", KeyHome},      {"Home", "\x1b[H", KeyHome},       {"Home", "\x1bOH", KeyHome},
      {"Home", "\x1b[7~", KeyHome},      {"End", "\x1b[4~", KeyEnd},        {"End", "\x1b[F", KeyEnd},
      {"End", "\x1bOF", KeyEnd},         {"End", "\x1b[8~", KeyEnd},        {"PPage", "\x1b[5~", KeyPgUp},
      {"NPage", "\x1b[6~", KeyPgDn},     {"IC", "\x1b[2~", KeyIns},         {"DC", "\x1b[3~", KeyDel},
      {"Up", "\x1b[A", KeyUp},           {"Up", "\x1bOA", KeyUp},           {"Down", "\x1b[B", KeyDown},
      {"Down", "\x1bOB", KeyDown},       {"Right", "\x1b[C", KeyRight},     {"Right", "\x1bOC", KeyRight},
      {"Left", "\x1b[D", KeyLeft},       {"Left", "\x1bOD", KeyLeft},       {"C-Home", "\x1b[1;5H", KeyCtrlHome},
      {"C-End", "\x1b[1;5F", KeyCtrlEnd}, {"C-Left", "\x1b[1;5D", KeyCtrlLeft}, {"C-Right", "\x1b[1;5C", KeyCtrlRight},
      {"C-PPage", "\x1b[5;5~", KeyCtrlPgUp}, {"C-NPage", "\x1b[6;5~", KeyCtrlPgDn},
      {"Enter", "\r", KeyEnter},         {"KPEnter", "\x1bOM", KeyEnter},   {"BSpace", "\x7f", KeyBackspace},
      {"C-h", "\x08", KeyBackspace},     {"Tab", "\t", KeyTab},             {"Escape", "\x1b", KeyEsc},
      {"Space", " ", KeySpace},          {"ä", "\xc3\xa4", 132},            {"ö", "\xc3\xb6", 148},
      {"ü", "\xc3\xbc", 129},            {"Ä", "\xc3\x84", 142},            {"Ö", "\xc3\x96", 153},
      {"Ü", "\xc3\x9c", 154},            {"ß", "\xc3\x9f", 225},            {"§", "\xc2\xa7", 21},
  };
  cases.insert(cases.end(), fixed.begin(), fixed.end());
  for (char c = 'a'; c <= 'z'; ++c) {
    // Alt arrives as ESC before the letter, and both letter cases must give the same Alt code.
    cases.push_back({"M-letter", std::string("\x1b") + c, AltLetterKey(c)});
    cases.push_back({"M-Letter", std::string("\x1b") + static_cast<char>(c - 'a' + 'A'), AltLetterKey(c)});
    cases.push_back({"letter", std::string(1, c), static_cast<Key>(c)});
  }
  return cases;
}

}  // namespace

TEST(UiScreenKeyDecode, EveryKeyOfTheTableFromItsTerminalSequence) {
  for (const SequenceCase& c : TerminalSequences()) {
    SCOPED_TRACE(testing::Message() << c.name << " " << testing::PrintToString(c.bytes));
    Key key = 0;
    std::size_t used = 0;
    // Without the last argument the input counts as complete. The lone ESC case depends on that,
    // because with false it would be held back as a possible start of a sequence.
    ASSERT_TRUE(DecodeKeyBytes(c.bytes, key, used));
    EXPECT_EQ(key, c.key);
    // A count that is too small would leave the tail of the sequence to be read as typed
    // characters.
    EXPECT_EQ(used, c.bytes.size());
    // The sequence followed by another key decodes to the same key and leaves the rest.
    ASSERT_TRUE(DecodeKeyBytes(c.bytes + "x", key, used, false));
    // ESC followed by x is Alt-X, so for the lone ESC only the success of the call is checked, not
    // the key or the length.
    if (c.bytes != "\x1b") {
      EXPECT_EQ(key, c.key);
      EXPECT_EQ(used, c.bytes.size());
    }
  }
}

TEST(UiScreenKeyDecode, RegisteredSequencesAgreeWithTheDecoder) {
  std::map<std::string, Key> seen;
  for (const KeySequence& s : KnownKeySequences()) {
    ASSERT_EQ(s.bytes[0], '\x1b');
    ASSERT_NE(s.key, 0);
    // emplace keeps the first entry for a byte string. A repeated string is accepted only if it
    // names the same key, since otherwise the result would depend on the search order.
    const auto [it, fresh] = seen.emplace(std::string(s.bytes), s.key);
    EXPECT_TRUE(fresh || it->second == s.key) << testing::PrintToString(std::string(s.bytes));
    // The backend maps define_key codes back through the same table.
    const auto index = static_cast<int>(&s - KnownKeySequences().data());
    // The index comes from subtracting addresses, so KnownKeySequences must hand out the same
    // contiguous table on each call. The third entry, for example, belongs to kCursesKeyBase + 2.
    EXPECT_EQ(TranslateCursesInput(kCursesKeyBase + index, true), s.key);
  }
}

TEST(UiScreenKeyDecode, PartialAndUnknownInput) {
  Key key = 0;
  std::size_t used = 0;
  // Empty input yields nothing even when it counts as complete.
  EXPECT_FALSE(DecodeKeyBytes("", key, used));
  // More may follow: wait for it.
  EXPECT_FALSE(DecodeKeyBytes("\x1b[1;5", key, used, false));
  EXPECT_FALSE(DecodeKeyBytes("\x1b", key, used, false));
  EXPECT_FALSE(DecodeKeyBytes("\xc3", key, used, false));
  // Nothing more: a lone ESC is Esc; a cut UTF-8 character is dropped.
  ASSERT_TRUE(DecodeKeyBytes("\x1b", key, used, true));
  EXPECT_EQ(key, KeyEsc);
  ASSERT_TRUE(DecodeKeyBytes("\xc3", key, used, true));
  EXPECT_EQ(key, 0);
  // A dropped byte still counts as used. With a count of 0, a caller looping over its buffer would
  // meet the same byte again without end.
  EXPECT_EQ(used, 1u);
  // An unknown sequence is swallowed whole instead of typing "[1;6P".
  ASSERT_TRUE(DecodeKeyBytes("\x1b[1;6Pabc", key, used));
  EXPECT_EQ(key, 0);
  // ESC, [, 1, ;, 6 and P make six bytes, so "abc" stays for the next calls.
  EXPECT_EQ(used, 6u);
  // ESC followed by something that is no Alt key: Esc, and the rest stays.
  ASSERT_TRUE(DecodeKeyBytes("\x1b\x1b[A", key, used));
  EXPECT_EQ(key, KeyEsc);
  // Only the first ESC is taken, which leaves ESC [A intact to be decoded as the Up key.
  EXPECT_EQ(used, 1u);
  // A character without a CP437 form is dropped.
  ASSERT_TRUE(DecodeKeyBytes("\xe2\x82\xac", key, used));  // €
  EXPECT_EQ(key, 0);
  EXPECT_EQ(used, 3u);
}

TEST(UiScreenKeyDecode, CursesKeyCodes) {
  for (int n = 1; n <= 10; ++n) {
    // The curses function keys come in groups of twelve per modifier, hence the offsets 12, 24, 36
    // and 48. KEY_F(23) is therefore Shift-F11 (12 + 11) and KEY_F(60) is Alt-F12 (48 + 12).
    EXPECT_EQ(TranslateCursesInput(KEY_F(n), true), KeyFn(n));
    EXPECT_EQ(TranslateCursesInput(KEY_F(12 + n), true), KeyShiftFn(n));
    EXPECT_EQ(TranslateCursesInput(KEY_F(24 + n), true), KeyCtrlFn(n));
    EXPECT_EQ(TranslateCursesInput(KEY_F(48 + n), true), KeyAltFn(n));
    EXPECT_EQ(TranslateCursesInput(KEY_F(36 + n), true), 0);  // Ctrl-Shift has no code
  }
  EXPECT_EQ(TranslateCursesInput(KEY_F(11), true), KeyF11);
  EXPECT_EQ(TranslateCursesInput(KEY_F(12), true), KeyF12);
  EXPECT_EQ(TranslateCursesInput(KEY_F(23), true), KeyShiftF11);
  EXPECT_EQ(TranslateCursesInput(KEY_F(60), true), KeyAltF12);
  const std::pair<int, Key> named[] = {
      {KEY_HOME, KeyHome}, {KEY_END, KeyEnd},     {KEY_PPAGE, KeyPgUp},    {KEY_NPAGE, KeyPgDn},
      {KEY_IC, KeyIns},    {KEY_DC, KeyDel},      {KEY_UP, KeyUp},         {KEY_DOWN, KeyDown},
      {KEY_LEFT, KeyLeft}, {KEY_RIGHT, KeyRight}, {KEY_BTAB, KeyShiftTab}, {KEY_BACKSPACE, KeyBackspace},
      {KEY_ENTER, KeyEnter}, {KEY_A1, KeyHome},   {KEY_C3, KeyPgDn},       {KEY_PRINT, 0},
  };
  for (const auto& [code, key] : named) EXPECT_EQ(TranslateCursesInput(code, true), key) << code;
  // The second argument tells a curses key code (true) from a character (false). Characters go
  // through CP437, so 0xE4 comes back as 132.
  EXPECT_EQ(TranslateCursesInput(0xE4, false), 132);   // ä as a wide character
  EXPECT_EQ(TranslateCursesInput(0x7F, false), KeyBackspace);
  EXPECT_EQ(TranslateCursesInput(0x20AC, false), 0);   // € has no CP437 form
  EXPECT_EQ(TranslateCursesInput('q', false), 'q');
}

TEST(UiScreenKeyDecode, MotionFromPointerTravel) {
  struct Case {
    int col, row;
    Key key;
  } cases[] = {{40, 13, 0}, {40, 14, 0}, {40, 15, KeyMouseDown}, {40, 11, KeyMouseUp}, {43, 13, 0},
               {44, 13, KeyMouseRightward}, {36, 13, KeyMouseLeftward}, {44, 15, KeyMouseDown},  // rows win
               {30, 11, KeyMouseUp}};
  // Travel is measured from column 40, row 13, and must exceed 3 columns or 1 row. Column 43 is
  // exactly 3 away and gives nothing, while 44 gives a code. At 44,15 both limits are exceeded and
  // the row decides.
  for (const Case& c : cases) EXPECT_EQ(MotionKey(40, 13, c.col, c.row, 3, 1), c.key) << c.col << "," << c.row;
}
