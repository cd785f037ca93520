// ARJ's "w" output made readable: the "??" split, Unix line ends, question marks of the text, the
// 78-column rows joined again and the progress counter of a search without context.
#include "shell/search_output.h"

#include <gtest/gtest.h>

using shell::ApplyBackspaces;
using shell::SearchResultLines;
using shell::SplitContext;
using Lines = std::vector<std::string>;

TEST(SearchOutput, ContextSplitsAtTheMarkersOfItsLineEnds) {
  struct Case {
    const char* context;
    bool dosText;
    Lines lines;
  };
  const Case cases[] = {
      {"abc??def??ghi", true, {"abc", "def", "ghi"}},
      // A single "?" in DOS text is the text's own (or a TAB): it stays.
      {"a?b??c", true, {"a?b", "c"}},
      {"needle in??the hay??last line??", true, {"needle in", "the hay", "last line"}},
      {"x????y", true, {"x", "y"}},
      {"NEEDLE in?the?hay?last line?", false, {"NEEDLE in", "the", "hay", "last line"}},
      // Question marks of Unix text: a blank and a word, or a closing mark behind them.
      {"what? a question?(yes?) no?next", false, {"what? a question", "(yes?) no", "next"}},
      {"int f() {?    return 1;?}?", false, {"int f() {", "    return 1;", "}"}},
      {"??leading", false, {"leading"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitContext(c.context, c.dosText), c.lines) << c.context;
}

TEST(SearchOutput, BackspacesOverwriteAsOnTheTerminal) {
  EXPECT_EQ(ApplyBackspaces("     \b\b\b\b\b   0%\b\b\b\b\b 100%\b\b\b\b\bFound    1 occurrence(s) of NEEDLE"),
            "Found    1 occurrence(s) of NEEDLE");
  EXPECT_EQ(ApplyBackspaces("\b\bab\bc"), "ac");
}

// ARJ 3.10's output for an archive of a CR LF file with one hit and an LF file with hits in
// 78-column rows that break words ("numbe" / "r 03", "third " / "needle").
constexpr const char* kWithContext =
    "ARJ32 v 3.10, Copyright (c) 1998-2004, ARJ Software Russia.\n"
    "\n"
    "Processing archive: t.arj\n"
    "Archive created: 2026-12-22 09:06:21, modified: 2026-12-22 09:06:21\n"
    "Searching dos.txt\n"
    "needle in??the hay??last line??\n"
    "Found    1 occurrence(s) of NEEDLE\n"
    "Searching unix.txt\n"
    "----->\n"
    "short needle one?filler line number 01?filler line number 02?filler line numbe\n"
    "r 03?filler line number 04?filler line number 05?filler line number 06?filler \n"
    "----->\n"
    "e filler 08?more filler 09?more filler 10?more filler 11?more filler 12?third \n"
    "needle?\n"
    "Found    3 occurrence(s) of NEEDLE\n"
    "     2 file(s)\n";

TEST(SearchOutput, EachLineOfTheContextStandsOnALineOfItsOwn) {
  const Lines expected = {
      "ARJ32 v 3.10, Copyright (c) 1998-2004, ARJ Software Russia.",
      "",
      "Processing archive: t.arj",
      "Archive created: 2026-12-22 09:06:21, modified: 2026-12-22 09:06:21",
      "Searching dos.txt",
      "needle in",
      "the hay",
      "last line",
      "Found    1 occurrence(s) of NEEDLE",
      "Searching unix.txt",
      "----->",
      "short needle one",
      "filler line number 01",
      "filler line number 02",
      "filler line number 03",
      "filler line number 04",
      "filler line number 05",
      "filler line number 06",
      "filler ",
      "----->",
      "e filler 08",
      "more filler 09",
      "more filler 10",
      "more filler 11",
      "more filler 12",
      "third needle",
      "Found    3 occurrence(s) of NEEDLE",
      "     2 file(s)",
  };
  EXPECT_EQ(SearchResultLines(kWithContext), expected);
}

TEST(SearchOutput, ArjsOwnLinesAndNamesAreNotSplit) {
  const std::string output =
      "Processing archive: what??.arj\r\n"
      "Searching what??.txt\r\n"
      "     \b\b\b\b\b   0%\b\b\b\b\b 100%\b\b\b\b\bFound    2 occurrence(s) of NEEDLE\r\n"
      "     1 file(s)\r\n";
  const Lines expected = {"Processing archive: what??.arj", "Searching what??.txt",
                          "Found    2 occurrence(s) of NEEDLE", "     1 file(s)"};
  EXPECT_EQ(SearchResultLines(output), expected);
}

TEST(SearchOutput, AFullRowAtTheEndOfAHitIsNotJoinedWithArjsNextLine) {
  const std::string row(shell::kArjContextWidth, 'x');
  const std::string output = "Searching a.txt\n----->\n" + row + "\n----->\n" + row + "\nFound    2 occurrence(s) of X\n";
  EXPECT_EQ(SearchResultLines(output), (Lines{"Searching a.txt", "----->", row, "----->", row,
                                              "Found    2 occurrence(s) of X"}));
}
