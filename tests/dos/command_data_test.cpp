// Values of the system in a typed command: the shell's quote state, names that reach the program
// as words of their own through a real /bin/sh whatever quotes stand around them, and the host
// names a DOS file pattern matches.
#include "dos/command_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "dos/directory.h"
#include "dos/environment.h"
#include "dos/find.h"
#include "dos/launcher.h"
#include "dos_fixture.h"

namespace dos {
namespace {

TEST(CommandData, QuoteStateFollowsTheShellsRules) {
  struct Case {
    const char* line;
    char quote;
    bool escape, dollar;
  };
  const Case cases[] = {
      {"echo a", 0, false, false},         {"echo 'a", '\'', false, false},
      {"echo 'a\\'", 0, false, false},     {"echo \"a\\\"", '"', false, false},
      {"echo \"a'b", '"', false, false},   {"echo a\\", 0, true, false},
      {"echo \"a\\", '"', true, false},    {"echo a$", 0, false, true},
      {"echo '$", '\'', false, false},     {"echo \\$", 0, false, false},
      {"echo \"x\" 'y' \"", '"', false, false},
  };
  for (const Case& c : cases) {
    const ShellQuoteState state = QuoteStateAt(c.line);
    EXPECT_EQ(state.Quote, c.quote) << c.line;
    EXPECT_EQ(state.EscapePending, c.escape) << c.line;
    EXPECT_EQ(state.EndsInDollar, c.dollar) << c.line;
  }
}

TEST(CommandData, DataBecomesReferencesToPositionalParameters) {
  const std::vector<CommandPiece> pieces = {
      {"ls -l \"x", {}, false}, {{}, {"a", "b"}, true}, {"y\" ", {}, false}, {{}, {"c"}, true}};
  const HostCommandLine command = ComposeTypedWithData(pieces, [](std::string_view s) { return std::string(s); });
  EXPECT_EQ(command.Line, "ls -l \"x${1}\" \"${2}y\" \"${3}\"");
  EXPECT_EQ(command.Parameters, (std::vector<std::string>{"a", "b", "c"}));
}

class CommandDataRun : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    MakeDir("c/work");
    MakeFile("c/a.txt", "a");
    MakeFile("c/B.TXT", "b");
    MakeFile("c/long name.txt", "long");
    MakeFile("c/c.doc", "c");
    MakeFile("c/.hidden.txt", "hidden");
    MakeDir("c/dir.txt");
    MakeFile("c/work/w.txt", "w");
    MakeEnvironmentCopyFrom({"PATH=Z:\\USR\\BIN;Z:\\BIN", "COMSPEC="}, 4096);
    BeforeChildHook = nullptr;
    AfterChildHook = nullptr;
  }
  // Runs printf with one "[word]" line per argument through the command processor.
  std::string Run(const std::string& before, const std::vector<std::string>& data, const std::string& after) {
    const std::string out = Host("c/OUT.TXT");
    RunUserCommandWithData(
        {{"printf '[%s]\\n' " + before, {}, false}, {{}, data, true}, {after + " >C:\\OUT.TXT", {}, false}});
    EXPECT_TRUE(LastRun.Started);
    const std::string text = ReadFile(out);
    std::remove(out.c_str());
    return text;
  }
};

TEST_F(CommandDataRun, NamesReachTheProgramLiterallyInEveryQuoting) {
  const std::vector<std::string> names = {"$(id)", "a'b", "c\"d", "`id`", "e;touch PWNED"};
  struct Case {
    const char *before, *after, *printed;
  };
  const Case cases[] = {
      {"", "", "[$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNED]\n"},
      {"\"pre", "post\"", "[pre$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNEDpost]\n"},
      {"'pre", "post'", "[pre$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNEDpost]\n"},
      {"-x", ".ARJ", "[-x$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNED.ARJ]\n"},
      {"pre\\", "", "[pre\\$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNED]\n"},
      {"\"pre\\", "\"", "[pre\\$(id)]\n[a'b]\n[c\"d]\n[`id`]\n[e;touch PWNED]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.before, names, c.after), c.printed) << c.before << "..." << c.after;
  EXPECT_EQ(Run("", {}, "x"), "[x]\n");  // no data: nothing in its place

  // Where the typed text does its own expanding, a name is still never run.
  for (const auto& [before, after] : {std::pair{"pre$", ""}, std::pair{"\"$(echo ", ")\""}, std::pair{"`echo ", "`"}}) {
    const std::string printed = Run(before, names, after);
    EXPECT_EQ(printed.find("uid="), std::string::npos) << before << printed;
  }
  EXPECT_FALSE(Exists(Host("c/PWNED")));
}

TEST_F(CommandDataRun, PatternsMatchTheDosWay) {
  struct Case {
    const char* spec;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"*.TXT", {"B.TXT", "a.txt", "long name.txt"}},
      {"*.*", {"B.TXT", "a.txt", "c.doc", "long name.txt"}},  // no hidden file, no directory
      {"A.TXT", {"a.txt"}},
      {"NEU.TXT", {"NEU.TXT"}},    // a name is its name, whether it exists or not
      {"*.XYZ", {"*.XYZ"}},        // a pattern without a match stays the pattern
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = HostNamesMatching(c.spec);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.spec;
  }
  EXPECT_EQ(HostNamesMatching("C:\\WORK\\*.TXT"), std::vector<std::string>{Host("c/work/w.txt")});
  EXPECT_EQ(HostNamesMatching(DosNameIn(Host("c"), "long name.txt")), std::vector<std::string>{"long name.txt"});
}

}  // namespace
}  // namespace dos
