/*
 * Follows a DOS command line from text to host shell command. SplitCommandLine makes tokens,
 * ParseCommandLine groups them into pipe stages with redirection targets, and ComposeHostCommand
 * writes them out again with words passed through QuoteForHost. TranslateTypedCommand is a
 * separate route: it works on the typed text directly and replaces only the DOS paths in it.
 * Lambdas stand in for the path and program lookups, so the expected host names are fixed.
 */
#include <gtest/gtest.h>

#include "dos/command_line.h"

namespace dos {
namespace {

// Words go in brackets and operators stay bare, so an empty word shows as [] and a quoted "|"
// cannot be mistaken for a pipe.
std::string Describe(const std::vector<CommandToken>& tokens) {
  std::string out;
  for (const CommandToken& t : tokens) {
    if (!out.empty()) out += ' ';
    switch (t.Kind) {
      case TokenKind::Word: out += "[" + t.Text + "]"; break;
      case TokenKind::Pipe: out += "|"; break;
      case TokenKind::InputFrom: out += "<"; break;
      case TokenKind::OutputTo: out += ">"; break;
      case TokenKind::AppendTo: out += ">>"; break;
      case TokenKind::ErrorTo: out += ">&"; break;
      case TokenKind::ErrorAppendTo: out += ">&>"; break;
    }
  }
  return out;
}

TEST(LauncherCommandLineSplit, WordsQuotesAndOperators) {
  struct Case { const char* line; const char* tokens; };
  // Operators split words even without blanks around them, but inside quotes both blanks and
  // operators are text. Quotes may start in mid-word, as in pre"mid dle"post, which stays one
  // word. A missing closing quote runs to the end of the line.
  const Case cases[] = {
      {"MORE< C:\\X.TXT", "[MORE] < [C:\\X.TXT]"},
      {"FINDE *.BAK>C:\\TEMP\\TROVAM.TMP", "[FINDE] [*.BAK] > [C:\\TEMP\\TROVAM.TMP]"},
      {"  ARJ   l\tX  ", "[ARJ] [l] [X]"},
      {"A >>LOG 2", "[A] >> [LOG] [2]"},
      {"A >&ERR >&>E2", "[A] >& [ERR] >&> [E2]"},
      {"DIR|MORE", "[DIR] | [MORE]"},
      {"ARJ a \"-vvas C:\\ARJSPB.BAT \" X", "[ARJ] [a] [-vvas C:\\ARJSPB.BAT ] [X]"},
      {"ECHO \"a|b>c\"", "[ECHO] [a|b>c]"},
      {"X pre\"mid dle\"post", "[X] [premid dlepost]"},
      {"X \"unclosed text", "[X] [unclosed text]"},
      {"X \"\"", "[X] []"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(SplitCommandLine(c.line)), c.tokens) << c.line;
}

TEST(LauncherCommandLineParse, StagesAndTargets) {
  const ParsedCommandLine p = ParseCommandLine(SplitCommandLine("SORT <IN.TXT | FIND \"x y\" >>OUT >&ERR"));
  ASSERT_TRUE(p.Valid);
  // The checks below index both stages, so a wrong count has to stop the test here.
  ASSERT_EQ(p.Stages.size(), 2u);
  EXPECT_EQ(p.Stages[0].Words, std::vector<std::string>{"SORT"});
  // The "-" makes an absent target fail as a plain mismatch instead of reading an empty optional.
  EXPECT_EQ(p.Stages[0].Input.value_or("-"), "IN.TXT");
  EXPECT_EQ(p.Stages[1].Words, (std::vector<std::string>{"FIND", "x y"}));
  EXPECT_EQ(p.Stages[1].Output.value_or("-"), "OUT");
  EXPECT_TRUE(p.Stages[1].AppendOutput);
  EXPECT_EQ(p.Stages[1].Error.value_or("-"), "ERR");
  EXPECT_FALSE(p.Stages[1].AppendError);
}

TEST(LauncherCommandLineParse, RefusesBadRedirection) {
  // These fall into three groups: an operator with no name after it, the same stream redirected
  // twice in one stage, and a stage without a command word, which includes a lone ">X".
  for (const char* line : {"A >", "A > | B", "A >X >Y", "A <X <Y", "| A", "A |", "A || B", ">X"})
    EXPECT_FALSE(ParseCommandLine(SplitCommandLine(line)).Valid) << line;
}

TEST(LauncherCommandLineQuote, EveryCharacterStaysLiteral) {
  EXPECT_EQ(QuoteForHost("a b"), "'a b'");
  // A single-quoted shell string cannot hold an apostrophe, so the quote is closed, an escaped
  // apostrophe added, and the quote opened again.
  EXPECT_EQ(QuoteForHost("it's"), "'it'\\''s'");
  EXPECT_EQ(QuoteForHost(""), "''");
}

TEST(LauncherCommandLineCompose, OperatorsStayAndWordsAreQuoted) {
  const ParsedCommandLine p = ParseCommandLine(SplitCommandLine("MORE< C:\\A;B.TXT | FIND \"$(id)\" >NUL"));
  ASSERT_TRUE(p.Valid);
  auto program = [](std::string_view w, std::size_t, std::size_t) { return std::vector<std::string>{"/bin/" + std::string(w)}; };
  // Returning two words for one argument shows that an expansion may yield several, each quoted on
  // its own: $(id) becomes '$(id)' '+'.
  auto argument = [](std::string_view w, std::size_t, std::size_t) { return std::vector<std::string>{std::string(w), "+"}; };
  // Cutting three characters removes "C:\", so C:\A;B.TXT becomes /c/A;B.TXT.
  auto target = [](std::string_view t) { return t == "NUL" ? std::string("/dev/null") : "/c/" + std::string(t.substr(3)); };
  EXPECT_EQ(ComposeHostCommand(p, program, argument, target),
            "'/bin/MORE' < '/c/A;B.TXT' | '/bin/FIND' '$(id)' '+' > '/dev/null'");
}

TEST(LauncherCommandLineTyped, OnlyDosPathsAreTranslated) {
  auto path = [](std::string_view p) -> std::vector<std::string> {
    if (p.starts_with("Q:")) return {};  // an unmapped drive stays as typed
    // Drops the drive, after which the loop strips leading dots and backslashes: both C:\DOCS and
    // .\DOCS would give /host/DOCS.
    if (p.size() > 1 && p[1] == ':') p.remove_prefix(2);
    while (!p.empty() && (p.front() == '.' || p.front() == '\\')) p.remove_prefix(1);
    if (p.find('*') != std::string_view::npos) return {"/host/TEMP/a.bak", "/host/TEMP/b b.bak"};
    return {"/host/" + std::string(p)};
  };
  struct Case { const char* typed; const char* host; };
  // Text in quotes and escapes such as a\.b pass through unchanged, and so does shell syntax
  // around a path. Byte \x84 is "ä" in code page 437 and comes out as its two UTF-8 bytes.
  const Case cases[] = {
      {"ls -l C:\\DOCS>C:\\OUT.TXT", "ls -l '/host/DOCS'>'/host/OUT.TXT'"},
      {"grep 'C:\\X' a\\.b \"D:\\Y\"", "grep 'C:\\X' a\\.b \"D:\\Y\""},
      {"cat .\\A.TXT;echo $HOME", "cat '/host/A.TXT';echo $HOME"},
      {"dir Q:\\", "dir Q:\\"},
      {"echo \x84", "echo \xC3\xA4"},
      // Characters of DOS names that are shell syntax stay inside the one quoted word.
      {"type C:\\A&B.TXT", "type '/host/A&B.TXT'"},
      {"type C:\\$(ID).TXT|wc", "type '/host/$(ID).TXT'|wc"},
      {"type C:\\IT'S.TXT && echo ok", "type '/host/IT'\\''S.TXT' && echo ok"},
      // A wildcard word becomes the names it matches, each one word.
      {"rm C:\\TEMP\\*.BAK", "rm '/host/TEMP/a.bak' '/host/TEMP/b b.bak'"},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateTypedCommand(c.typed, path), c.host) << c.typed;
}

}  // namespace
}  // namespace dos
