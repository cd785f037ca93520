/*
 * Checks the string and path helpers by comparing results with fixed texts; no screen is involved.
 * Most helpers return a new string, while AppendString, AppendChar and SplitOff change the one
 * they are given. Positions and word numbers count from 1, and a request that cannot be met gives
 * an empty string or 0 instead of an error. Paths use backslashes and may begin with a drive.
 */
#include "ui/strings.h"

#include <gtest/gtest.h>

#include "ui/cp437.h"

using namespace ui::literals;

namespace {

// One row of a path table: the argument and the result it must give.
struct PathCase {
  const char* input;
  const char* expected;
};

}  // namespace

TEST(Strings, CaseTableCoversGermanAndOtherLetters) {
  EXPECT_EQ(ui::UpCaseStr("straße"_dos), "STRAßE"_dos);
  EXPECT_EQ(ui::UpCaseStr("Müller"_dos), "MÜLLER"_dos);
  EXPECT_EQ(ui::UpCaseStr("äöüéçåñæ"_dos), "ÄÖÜÉÇÅÑÆ"_dos);
  EXPECT_EQ(ui::LowCaseStr("ÄÖÜÉÇÅÑÆ AZ"_dos), "äöüéçåñæ az"_dos);
  // Letters outside the table keep their case both ways.
  EXPECT_EQ(ui::UpCaseStr("àèß"_dos), "àèß"_dos);
  EXPECT_EQ(ui::LowCaseStr("ß"_dos), "ß"_dos);
  // Tries each byte value: where upper-casing changes a character, lower-casing must lead back to
  // it. Bytes that stay the same are skipped, as 'A' would rightly come back as 'a'.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (ui::UpCaseChar(c) != c) {
      EXPECT_EQ(ui::LowCaseChar(ui::UpCaseChar(c)), c) << b;
    }
  }
  EXPECT_TRUE(ui::SameText("müller.txt"_dos, "MÜLLER.TXT"_dos));
  EXPECT_FALSE(ui::SameText("a", "ab"));
}

TEST(Strings, AppendStopsAt255) {
  std::string s(250, 'x');
  // Five places are left below 255, so "01234" is taken and the rest dropped. On the full string,
  // AppendChar then does nothing.
  ui::AppendString(s, "0123456789");
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(s.substr(250), "01234");
  ui::AppendChar(s, 'y');
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(ui::FillString('-', 3), "---");
  EXPECT_EQ(ui::FillString('-', 0), "");
}

TEST(Strings, SubStringTextBeforeLastPos) {
  // Both positions are inclusive. A range that leaves the text is not shortened to fit: 2 to 7 in
  // a text of six gives nothing.
  EXPECT_EQ(ui::SubString("ABCDEF", 2, 4), "BCD");
  EXPECT_EQ(ui::SubString("ABCDEF", 6, 6), "F");
  EXPECT_EQ(ui::SubString("ABCDEF", 0, 3), "");
  EXPECT_EQ(ui::SubString("ABCDEF", 4, 3), "");
  EXPECT_EQ(ui::SubString("ABCDEF", 2, 7), "");
  EXPECT_EQ(ui::TextBefore("ARJ -r", ' '), "ARJ");
  // A missing separator gives an empty string, not the whole text.
  EXPECT_EQ(ui::TextBefore("ARJ -r", '#'), "");
  EXPECT_EQ(ui::LastPos('\\', "C:\\A\\B"), 5);
  EXPECT_EQ(ui::LastPos('x', "C:\\A\\B"), 0);
}

TEST(Strings, SplitOffLeavesTheSeparator) {
  std::string s = "ARJ.EXE -r";
  // Cuts the word off the front of s, but the separator stays there, so a caller must remove it
  // before taking the next word.
  EXPECT_EQ(ui::SplitOff(s, ' ', 20), "ARJ.EXE");
  EXPECT_EQ(s, " -r");
  std::string longWord = "ABCDEFGHIJ";
  // Without a separator in the first 4 characters the word is cut at that length, and the
  // remainder stays for the next call.
  EXPECT_EQ(ui::SplitOff(longWord, ' ', 4), "ABCD");
  EXPECT_EQ(longWord, "EFGHIJ");
  std::string none = "XYZ";
  EXPECT_EQ(ui::SplitOff(none, ' ', 10), "XYZ");
  EXPECT_EQ(none, "");
}

TEST(Strings, PaddingAndDigits) {
  EXPECT_EQ(ui::TwoDigits(7), "07");
  EXPECT_EQ(ui::TwoDigits(12), "12");
  EXPECT_EQ(ui::TwoDigits(123), "123");
  // The names tell where the text goes, not the filling: PadLeft fills on the right. Text that is
  // too long loses its end in both functions.
  EXPECT_EQ(ui::PadLeft("AB", 5, '.'), "AB...");
  EXPECT_EQ(ui::PadLeft("ABCDEF", 3), "ABC");
  EXPECT_EQ(ui::PadRight("AB", 5, '.'), "...AB");
  EXPECT_EQ(ui::PadRight("ABCDEF", 3), "ABC");
  // Of three filling characters one goes left and two right; an odd one always falls on the right.
  EXPECT_EQ(ui::PadCentre("AB", 5, '.'), ".AB..");
  EXPECT_EQ(ui::PadCentre("AB", 6, '.'), "..AB..");
  EXPECT_EQ(ui::PadCentre("ABCDEFG", 3), "CDE");
  // Cutting follows the same rule: of the three surplus characters one goes from the front and two
  // from the back.
  EXPECT_EQ(ui::PadCentre("ABCDEF", 3), "BCD");
}

TEST(Strings, StripModes) {
  EXPECT_EQ(ui::Strip("  A B  ", ui::StripMode::Leading), "A B  ");
  EXPECT_EQ(ui::Strip("  A B  ", ui::StripMode::Trailing), "  A B");
  EXPECT_EQ(ui::Strip("  A B  ", ui::StripMode::Both), "A B");
  // All removes the blanks inside the text too, unlike Both.
  EXPECT_EQ(ui::Strip("  A B  ", ui::StripMode::All), "AB");
  EXPECT_EQ(ui::Strip("    ", ui::StripMode::Both), "");
  EXPECT_EQ(ui::Strip("\\\\X\\", ui::StripMode::Trailing, '\\'), "\\\\X");
}

TEST(Strings, WordsAreSeparatedByBlankAndSlash) {
  const std::string s = " ARJ a/r  /v -jm ";
  // The words are ARJ, a, r, v and -jm. Neighbouring separators count as one, and those at the
  // ends add no empty word.
  EXPECT_EQ(ui::WordCount(s), 5);
  EXPECT_EQ(ui::WordCount(""), 0);
  EXPECT_EQ(ui::ExtractWords(s, 1, 1), "ARJ");
  // The arguments are the first word and how many to take, not first and last. The separators
  // between the words are kept as they stand, hence the slash.
  EXPECT_EQ(ui::ExtractWords(s, 2, 2), "a/r");
  EXPECT_EQ(ui::ExtractWords(s, 3, 3), "r  /v -jm");
  EXPECT_EQ(ui::ExtractWords(s, 6, 1), "");
  EXPECT_EQ(ui::ExtractWords(s, 0, 1), "");
}

TEST(Strings, NumbersAsText) {
  EXPECT_EQ(ui::IntToText(-42), "-42");
  // 2 to the power of 32, one more than an unsigned 32-bit number holds.
  EXPECT_EQ(ui::IntToText(4294967296LL), "4294967296");
  EXPECT_EQ(ui::RealToText(3.14159, 2), "3.14");
  EXPECT_EQ(ui::RealToText(2.6, 0), "3");
  // -1 decimals means as many as the value needs, so 1440.0 has no point at all.
  EXPECT_EQ(ui::RealToText(1.5, -1), "1.5");
  EXPECT_EQ(ui::RealToText(1440.0, -1), "1440");
  EXPECT_EQ(ui::RealToText(0.0, -1), "0");
}

TEST(Strings, SlashRules) {
  EXPECT_TRUE(ui::EndsInSlash("C:\\"));
  EXPECT_FALSE(ui::EndsInSlash(""));
  // The backslash stays where it is the root itself, as in "C:\" and "\"; without it "C:" would no
  // longer name the root.
  const PathCase strip[] = {{"C:\\", "C:\\"}, {"C:\\A\\", "C:\\A"}, {"\\", "\\"}, {"A\\", "A"}, {"C:\\A", "C:\\A"}, {"", ""}};
  for (const auto& c : strip) EXPECT_EQ(ui::StripSlash(c.input), c.expected) << c.input;
  EXPECT_TRUE(ui::IsRoot("C:\\"));
  EXPECT_FALSE(ui::IsRoot("C:"));
  // Counts as no root here because the drive is missing, although StripSlash keeps its backslash.
  EXPECT_FALSE(ui::IsRoot("\\"));
  EXPECT_FALSE(ui::IsRoot("C:\\A"));
}

TEST(Strings, JoinPathPutsOneBackslash) {
  EXPECT_EQ(ui::JoinPath("C:\\", "README.TXT"), "C:\\README.TXT");
  EXPECT_EQ(ui::JoinPath("C:\\A\\", "README.TXT"), "C:\\A\\README.TXT");
  EXPECT_EQ(ui::JoinPath("C:\\A", "README.TXT"), "C:\\A\\README.TXT");
  // With one side empty no backslash is added, so a bare name stays relative.
  EXPECT_EQ(ui::JoinPath("", "README.TXT"), "README.TXT");
  EXPECT_EQ(ui::JoinPath("C:\\A", ""), "C:\\A");
  EXPECT_EQ(ui::JoinPath("", ""), "");
  // Paths longer than the DOS widths stay whole.
  const std::string deep = "C:\\" + std::string(120, 'D');
  // The 6 are the joining backslash and the five characters of the name.
  EXPECT_EQ(ui::JoinPath(deep, "X.TXT").size(), deep.size() + 6);
}

TEST(Strings, SplittingPaths) {
  // The separating backslash is dropped unless it marks the root, and "C:B.TXT" keeps its drive as
  // the directory.
  const PathCase dirs[] = {{"C:\\A\\B.TXT", "C:\\A"}, {"C:\\B.TXT", "C:\\"}, {"C:B.TXT", "C:"},
                           {"\\B", "\\"},            {"README.TXT", ""},   {"C:\\A\\", "C:\\A"}};
  for (const auto& c : dirs) EXPECT_EQ(ui::DirPart(c.input), c.expected) << c.input;
  const PathCase names[] = {{"C:\\A\\", ""}, {"C:\\A\\B.TXT", "B.TXT"}, {"C:B.TXT", "B.TXT"}, {"B.TXT", "B.TXT"}};
  for (const auto& c : names) EXPECT_EQ(ui::NamePart(c.input), c.expected) << c.input;
  EXPECT_EQ(ui::BaseName("C:\\A\\ARCHIV.ARJ"), "ARCHIV");
  // The dot belongs to the directory, so the name is taken off first and has no extension.
  EXPECT_EQ(ui::BaseName("C:\\A.B\\NOEXT"), "NOEXT");
  EXPECT_EQ(ui::ExtPart("C:\\A\\TROVAM.EXE"), ".EXE");
  EXPECT_EQ(ui::ExtPart("C:\\A.B\\NOEXT"), "");
  // Long host names are not cut: a cut name would name another file.
  EXPECT_EQ(ui::NamePart("C:\\Jahresbericht-2024.html"), "Jahresbericht-2024.html");
  EXPECT_EQ(ui::BaseName("C:\\Jahresbericht-2024.html"), "Jahresbericht-2024");
  EXPECT_EQ(ui::ExtPart("C:\\Jahresbericht-2024.html"), ".html");
}
