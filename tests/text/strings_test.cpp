/*
 * Exercises the text helpers on byte strings in CP437: case mapping, cutting and padding, words,
 * numbers as text and path splitting. Most helpers return a new string, while AppendString,
 * AppendChar and SplitOff change the string they are given. Positions count from 1, and 0 or an
 * empty string stands for "not found" or an unusable range. The tests share no state and can run
 * in any order.
 */
#include "text/strings.h"

#include <gtest/gtest.h>

#include "text/cp437.h"

using namespace text::literals;

namespace {

// Input and expected result for the path tables; the pointers refer to string literals, so nothing
// has to be freed.
struct PathCase {
  const char* input;
  const char* expected;
};

}  // namespace

TEST(Strings, CaseTableCoversGermanAndOtherLetters) {
  EXPECT_EQ(text::UpCaseStr("straße"_dos), "STRAßE"_dos);
  EXPECT_EQ(text::UpCaseStr("Müller"_dos), "MÜLLER"_dos);
  EXPECT_EQ(text::UpCaseStr("äöüéçåñæ"_dos), "ÄÖÜÉÇÅÑÆ"_dos);
  EXPECT_EQ(text::LowCaseStr("ÄÖÜÉÇÅÑÆ AZ"_dos), "äöüéçåñæ az"_dos);
  // Letters outside the table keep their case both ways.
  EXPECT_EQ(text::UpCaseStr("àèß"_dos), "àèß"_dos);
  EXPECT_EQ(text::LowCaseStr("ß"_dos), "ß"_dos);
  // Bytes that UpCaseChar leaves alone are skipped, because à and ß have no capital here. For the
  // rest the way back must give the same byte, which fails if two small letters share one capital.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (text::UpCaseChar(c) != c) {
      EXPECT_EQ(text::LowCaseChar(text::UpCaseChar(c)), c) << b;
    }
  }
  EXPECT_TRUE(text::SameText("müller.txt"_dos, "MÜLLER.TXT"_dos));
  EXPECT_FALSE(text::SameText("a", "ab"));
}

TEST(Strings, AppendStopsAt255) {
  // 250 + 10 would be 260, so five digits still fit and the other five are dropped silently.
  // AppendChar on the full string changes nothing.
  std::string s(250, 'x');
  text::AppendString(s, "0123456789");
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(s.substr(250), "01234");
  text::AppendChar(s, 'y');
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(text::FillString('-', 3), "---");
  EXPECT_EQ(text::FillString('-', 0), "");
}

TEST(Strings, SubStringTextBeforeLastPos) {
  // The arguments are the first and last position, both included: 2 to 4 is "BCD". A start of 0, a
  // reversed range or an end behind the text gives an empty string and not a shortened piece.
  EXPECT_EQ(text::SubString("ABCDEF", 2, 4), "BCD");
  EXPECT_EQ(text::SubString("ABCDEF", 6, 6), "F");
  EXPECT_EQ(text::SubString("ABCDEF", 0, 3), "");
  EXPECT_EQ(text::SubString("ABCDEF", 4, 3), "");
  EXPECT_EQ(text::SubString("ABCDEF", 2, 7), "");
  EXPECT_EQ(text::TextBefore("ARJ -r", ' '), "ARJ");
  // A missing separator gives "", not the whole text.
  EXPECT_EQ(text::TextBefore("ARJ -r", '#'), "");
  EXPECT_EQ(text::LastPos('\\', "C:\\A\\B"), 5);
  EXPECT_EQ(text::LastPos('x', "C:\\A\\B"), 0);
}

TEST(Strings, SplitOffLeavesTheSeparator) {
  std::string s = "ARJ.EXE -r";
  EXPECT_EQ(text::SplitOff(s, ' ', 20), "ARJ.EXE");
  EXPECT_EQ(s, " -r");
  std::string longWord = "ABCDEFGHIJ";
  // No blank stands within the limit, so exactly four characters are split off and the rest stays
  // in the caller's string.
  EXPECT_EQ(text::SplitOff(longWord, ' ', 4), "ABCD");
  EXPECT_EQ(longWord, "EFGHIJ");
  std::string none = "XYZ";
  EXPECT_EQ(text::SplitOff(none, ' ', 10), "XYZ");
  EXPECT_EQ(none, "");
}

TEST(Strings, PaddingAndDigits) {
  EXPECT_EQ(text::TwoDigits(7), "07");
  EXPECT_EQ(text::TwoDigits(12), "12");
  EXPECT_EQ(text::TwoDigits(123), "123");
  // PadLeft keeps the text at the left and fills behind it; PadRight fills in front. Text that is
  // too long loses its end in both.
  EXPECT_EQ(text::PadLeft("AB", 5, '.'), "AB...");
  EXPECT_EQ(text::PadLeft("ABCDEF", 3), "ABC");
  EXPECT_EQ(text::PadRight("AB", 5, '.'), "...AB");
  EXPECT_EQ(text::PadRight("ABCDEF", 3), "ABC");
  // An odd fill character goes to the right: three dots become one and two.
  EXPECT_EQ(text::PadCentre("AB", 5, '.'), ".AB..");
  EXPECT_EQ(text::PadCentre("AB", 6, '.'), "..AB..");
  EXPECT_EQ(text::PadCentre("ABCDEFG", 3), "CDE");
  // Three characters are too many: one goes at the left and two at the right, which leaves "BCD".
  EXPECT_EQ(text::PadCentre("ABCDEF", 3), "BCD");
}

TEST(Strings, StripModes) {
  EXPECT_EQ(text::Strip("  A B  ", text::StripMode::Leading), "A B  ");
  EXPECT_EQ(text::Strip("  A B  ", text::StripMode::Trailing), "  A B");
  EXPECT_EQ(text::Strip("  A B  ", text::StripMode::Both), "A B");
  EXPECT_EQ(text::Strip("  A B  ", text::StripMode::All), "AB");
  EXPECT_EQ(text::Strip("    ", text::StripMode::Both), "");
  EXPECT_EQ(text::Strip("\\\\X\\", text::StripMode::Trailing, '\\'), "\\\\X");
}

TEST(Strings, WordsAreSeparatedByBlankAndSlash) {
  const std::string s = " ARJ a/r  /v -jm ";
  // The words are ARJ, a, r, v and -jm; a run of blanks and slashes separates just once.
  EXPECT_EQ(text::WordCount(s), 5);
  EXPECT_EQ(text::WordCount(""), 0);
  EXPECT_EQ(text::ExtractWords(s, 1, 1), "ARJ");
  EXPECT_EQ(text::ExtractWords(s, 2, 2), "a/r");
  // The last argument is a number of words, not an end position: words 3 to 5, with the separators
  // between them unchanged.
  EXPECT_EQ(text::ExtractWords(s, 3, 3), "r  /v -jm");
  EXPECT_EQ(text::ExtractWords(s, 6, 1), "");
  EXPECT_EQ(text::ExtractWords(s, 0, 1), "");
}

TEST(Strings, NumbersAsText) {
  EXPECT_EQ(text::IntToText(-42), "-42");
  EXPECT_EQ(text::IntToText(4294967296LL), "4294967296");
  EXPECT_EQ(text::RealToText(3.14159, 2), "3.14");
  EXPECT_EQ(text::RealToText(2.6, 0), "3");
  // With -1 the text has as many decimals as the value needs, so 1440.0 shows no point.
  EXPECT_EQ(text::RealToText(1.5, -1), "1.5");
  EXPECT_EQ(text::RealToText(1440.0, -1), "1440");
  EXPECT_EQ(text::RealToText(0.0, -1), "0");
}

TEST(Strings, SlashRules) {
  EXPECT_TRUE(text::EndsInSlash("C:\\"));
  EXPECT_FALSE(text::EndsInSlash(""));
  // The backslash of a root stays, since "C:" without it means the current directory of the drive.
  const PathCase strip[] = {{"C:\\", "C:\\"}, {"C:\\A\\", "C:\\A"}, {"\\", "\\"}, {"A\\", "A"}, {"C:\\A", "C:\\A"}, {"", ""}};
  for (const auto& c : strip) EXPECT_EQ(text::StripSlash(c.input), c.expected) << c.input;
  EXPECT_TRUE(text::IsRoot("C:\\"));
  EXPECT_FALSE(text::IsRoot("C:"));
  EXPECT_FALSE(text::IsRoot("\\"));
  EXPECT_FALSE(text::IsRoot("C:\\A"));
}

TEST(Strings, JoinPathPutsOneBackslash) {
  EXPECT_EQ(text::JoinPath("C:\\", "README.TXT"), "C:\\README.TXT");
  EXPECT_EQ(text::JoinPath("C:\\A\\", "README.TXT"), "C:\\A\\README.TXT");
  EXPECT_EQ(text::JoinPath("C:\\A", "README.TXT"), "C:\\A\\README.TXT");
  // An empty directory must not add a backslash, or the name would move to the root.
  EXPECT_EQ(text::JoinPath("", "README.TXT"), "README.TXT");
  EXPECT_EQ(text::JoinPath("C:\\A", ""), "C:\\A");
  EXPECT_EQ(text::JoinPath("", ""), "");
  // Paths longer than the DOS widths stay whole.
  const std::string deep = "C:\\" + std::string(120, 'D');
  EXPECT_EQ(text::JoinPath(deep, "X.TXT").size(), deep.size() + 6);
}

TEST(Strings, SplittingPaths) {
  // A backslash at the end counts as a separator before an empty name: "C:\A\" splits into "C:\A"
  // and "".
  const PathCase dirs[] = {{"C:\\A\\B.TXT", "C:\\A"}, {"C:\\B.TXT", "C:\\"}, {"C:B.TXT", "C:"},
                           {"\\B", "\\"},            {"README.TXT", ""},   {"C:\\A\\", "C:\\A"}};
  for (const auto& c : dirs) EXPECT_EQ(text::DirPart(c.input), c.expected) << c.input;
  const PathCase names[] = {{"C:\\A\\", ""}, {"C:\\A\\B.TXT", "B.TXT"}, {"C:B.TXT", "B.TXT"}, {"B.TXT", "B.TXT"}};
  for (const auto& c : names) EXPECT_EQ(text::NamePart(c.input), c.expected) << c.input;
  EXPECT_EQ(text::BaseName("C:\\A\\ARCHIV.ARJ"), "ARCHIV");
  // The dot belongs to the directory, so the search for an extension must not go past the last
  // backslash.
  EXPECT_EQ(text::BaseName("C:\\A.B\\NOEXT"), "NOEXT");
  EXPECT_EQ(text::ExtPart("C:\\A\\TROVAM.EXE"), ".EXE");
  EXPECT_EQ(text::ExtPart("C:\\A.B\\NOEXT"), "");
  // Long host names are not cut: a cut name would name another file.
  EXPECT_EQ(text::NamePart("C:\\Jahresbericht-2024.html"), "Jahresbericht-2024.html");
  EXPECT_EQ(text::BaseName("C:\\Jahresbericht-2024.html"), "Jahresbericht-2024");
  EXPECT_EQ(text::ExtPart("C:\\Jahresbericht-2024.html"), ".html");
}
