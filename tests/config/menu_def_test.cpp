/*
 * Checks the way of the menu from TROVAM.DEF to the screen. A line is parsed into its text, a
 * whole file is loaded into a table closed by an end line, and ui::ParseMenu turns that table into
 * main entries with their boxes. The tool titles are written into the table after loading, so a
 * menu parsed earlier must be parsed again. The later tests hold the package's own menu and tool
 * files to the layout, hot keys and line format that are expected of them. Screen tests run on the
 * headless backend, with keys queued before the call that reads them.
 */
#include "config/menu_def.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/menu_test_dir.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "text/strings.h"

using namespace text::literals;

namespace {

// A line is a definition if its first character after blanks and tabs is an apostrophe. The text
// runs to the last apostrophe of the line, so those in between belong to it, and what follows is a
// comment. Blanks before the closing apostrophe are kept; without one, the blanks at the end are
// dropped. Two apostrophes alone give one apostrophe, not an empty text. The result is cut to 40
// characters.
TEST(DefinitionLine, Syntax) {
  struct Case {
    const char* line;
    bool definition;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"'\\Datei'", true, "\\Datei"},
      {"   'Eintrag   '   ", true, "Eintrag   "},
      {"\t'Eingerückt'\t", true, "Eingerückt"},   // an editor's tabs count as blanks
      {"'It's mine'", true, "It's mine"},
      {"'a'b'c' Kommentar", true, "a'b'c"},
      {"'ohne Ende  ", true, "ohne Ende"},
      {"'", true, ""},
      {"''", true, "'"},
      {"'''", true, "'"},
      {" Kommentar ohne Apostroph", false, ""},
      {"; 'Kommentar'", false, ""},
      {"", false, ""},
      {"'0123456789012345678901234567890123456789ABC'", true, "0123456789012345678901234567890123456789"},
  };
  for (const auto& c : cases) {
    std::string text = "unchanged";
    EXPECT_EQ(config::ParseDefinitionLine(c.line, text), c.definition) << c.line;
    // Only the return value counts for a line that is no definition. What such a line leaves in
    // the text isn't laid down here.
    if (c.definition) {
      EXPECT_EQ(text, c.text) << c.line;
    }
  }
  // Only the first 79 characters of a line count: the closing apostrophe at 80 is lost.
  std::string text;
  // The line has 80 characters: apostrophe, 77 x, y, apostrophe. With the last one lost the text
  // counts as unclosed, and the cut to 40 leaves only x.
  ASSERT_TRUE(config::ParseDefinitionLine("'" + std::string(77, 'x') + "y'", text));
  EXPECT_EQ(text, std::string(40, 'x'));
  // Here the closing apostrophe is character 79 and still counts, so the 75 blanks belong to the
  // text and 38 of them survive the cut to 40.
  ASSERT_TRUE(config::ParseDefinitionLine("'ab" + std::string(75, ' ') + "'", text));
  EXPECT_EQ(text, "ab" + std::string(38, ' '));
  // One blank more pushes the apostrophe to place 80. The text is now unclosed, and all its blanks
  // go.
  ASSERT_TRUE(config::ParseDefinitionLine("'ab" + std::string(76, ' ') + "'", text));
  EXPECT_EQ(text, "ab");
}

TEST(MenuDefinitionFile, ReadsLinesAndAppendsTheEndLine) {
  MenuTestDir dir;
  const std::string path = dir.Write("TROVAM.DEF", "; Kopf\r\n'\\Eins'\r\n\r\n  'Sub 1 '\r\n'\\Zwei'\r\n'\\\\'\r\n'nie gezeigt'\r\n");
  ui::MenuDefinition table;
  // Old text in every entry, so that the check of the last expected entry can tell whether loading
  // empties what it doesn't fill.
  table.fill("alt");
  int lines = 0;
  ASSERT_TRUE(config::LoadMenuDefinition(path, table, lines));
  // Counts the definitions alone, not the comment, the empty line or the appended end line. An end
  // line in the file itself is loaded like any other and counts, as does the entry behind it.
  EXPECT_EQ(lines, 5);
  const std::vector<std::string> expect = {"\\Eins", "Sub 1 ", "\\Zwei", "\\\\", "nie gezeigt", "\\\\", ""};
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(table[i], expect[i]) << i;
  ui::ParsedMenu parsed;
  ASSERT_EQ(ui::ParseMenu(table, parsed), 0);
  // ParseMenu stops at the first end line, so the entry behind it never reaches the menu.
  EXPECT_EQ(parsed.Mains.size(), 2u);

  // A failed load must leave the table as it was, so the menu read before stays usable.
  EXPECT_FALSE(config::LoadMenuDefinition(dir.File("FEHLT.DEF"), table, lines));
  EXPECT_EQ(table[0], "\\Eins");
}

TEST(MenuDefinitionFile, AFileSavedInUtf8ShowsItsUmlauts) {
  MenuTestDir dir;
  // The literals are split after the escapes because a hex escape takes in every hex digit that
  // follows, and b and e are hex digits. Loading turns the UTF-8 pairs into single CP437 bytes.
  const std::string path = dir.Write("TROVAM.DEF", "'\\ \xC3\x9C" "ber'\n'Gr\xC3\xB6\xC3\x9F" "e'\n'\\Zwei'\n");
  ui::MenuDefinition table;
  int lines = 0;
  ASSERT_TRUE(config::LoadMenuDefinition(path, table, lines));
  EXPECT_EQ(table[0], "\\ \x9A" "ber");
  EXPECT_EQ(table[1], "Gr\x94\xE1" "e");
}

// Of 300 definitions the first 254 are kept, in entries 0 to 253. Entry 254 is reserved for the
// end line, where ParseMenu stops; the remaining definitions are dropped without an error.
TEST(MenuDefinitionFile, TooManyLinesFillTheTableAndKeepTheEndLine) {
  MenuTestDir dir;
  std::string text;
  for (int i = 0; i < 300; ++i) text += "'x" + std::to_string(i) + "'\n";
  ui::MenuDefinition table;
  int lines = 0;
  ASSERT_TRUE(config::LoadMenuDefinition(dir.Write("TROVAM.DEF", text), table, lines));
  EXPECT_EQ(lines, 254);
  EXPECT_EQ(table[253], "x253");
  EXPECT_EQ(table[254], "\\\\");
}

// The order is current directory, program directory, then the path directories in turn. Each step
// takes away the previous winner. The three names differ in letter case, and the result is the
// name as it stands on disk. Directories that don't exist are passed over, and an empty result
// means nothing was found.
TEST(MenuDefinitionFile, SearchOrderAndLetterCase) {
  MenuTestDir dir;
  const std::string inPath = dir.Write("path/trovam.def", "'\\P'\n");
  const std::string inProgram = dir.Write("prog/TROVAM.DEF", "'\\G'\n");
  const std::string inCurrent = dir.Write("cur/Trovam.Def", "'\\C'\n");
  config::DefinitionSearch where{dir.File("cur"), dir.File("prog"), {dir.File("none"), dir.File("path")}};
  EXPECT_EQ(config::FindMenuDefinition(where), inCurrent);
  where.CurrentDir = dir.File("empty");
  EXPECT_EQ(config::FindMenuDefinition(where), inProgram);
  where.ProgramDir.clear();
  EXPECT_EQ(config::FindMenuDefinition(where), inPath);
  where.PathDirs.clear();
  EXPECT_EQ(config::FindMenuDefinition(where), "");
}

TEST(MenuDefinitionFile, MissingFileShowsTheMessageAndEndsWithCode5) {
  ui::InitScreen(ui::BackendKind::Headless);
  MenuTestDir dir;
  std::vector<std::string> rows;
  // The rows are copied at the moment a key is asked for, while the message is still on the
  // screen.
  ui::SetKeyHook([&](ui::Key&) {
    for (int r = 1; r <= 25; ++r) rows.push_back(text::Strip(ui::ScreenText(r), text::StripMode::Both));
  });
  int code = -1;
  // The handler receives the exit code, so the test can check it and go on.
  config::MenuFileMissingHandler = [&](int c) { code = c; };
  // Queued before the call, because the message waits for a key.
  ui::HeadlessPushKey(ui::KeyEnter);
  EXPECT_FALSE(config::ReadMenuDefinition({dir.Path(), dir.Path(), {}}));
  // The hook refers to the local rows, so it has to come off before they go out of scope.
  ui::SetKeyHook(nullptr);
  EXPECT_EQ(code, 5);
  auto shown = [&](std::string_view text) {
    for (const auto& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shown("Menüdefinitionsdatei TROVAM.DEF nicht gefunden !"_dos));
  EXPECT_TRUE(shown("Kann nicht weitermachen..."_dos));
  EXPECT_TRUE(shown("Bitte Taste drücken..."_dos));
}

// The main entry is found by its text in any letter case. The entry right behind it, the editor,
// is left alone, and the ten after that are overwritten: title at 3, editor at 4, tools at 5 to
// 14. Each title gets a blank in front and is padded to 20 characters, 21 in all.
TEST(MenuDefinitionFile, ToolTitlesGoBehindTheEditorEntry) {
  ui::MenuDefinition table;
  std::vector<std::string> lines = {"\\Eins", "\\Zwei", "a", "\\ tOOls", "Editor"};
  for (int i = 0; i < 10; ++i) lines.push_back("Platz");
  for (std::size_t i = 0; i < lines.size(); ++i) table[i] = lines[i];
  table[lines.size()] = "\\\\";
  std::array<std::string, 10> titles;
  for (int i = 0; i < 10; ++i) titles[static_cast<std::size_t>(i)] = "Tool " + std::to_string(i + 1);
  config::WriteToolTitles(table, static_cast<int>(lines.size()), titles);
  EXPECT_EQ(table[3], "\\ tOOls");
  EXPECT_EQ(table[4], "Editor");
  EXPECT_EQ(table[5], " Tool 1              ");
  EXPECT_EQ(table[14], " Tool 10             ");
  EXPECT_EQ(table[15], "\\\\");  // the end line stays
}

// ---- the package's own TROVAM.DEF ----

TEST(PackageMenu, HasTheLayoutTheShellDispatchesOn) {
  ui::MenuDefinition table;
  int lines = 0;
  ASSERT_TRUE(config::LoadMenuDefinition(TROVAM_PKG_DIR "/TROVAM.DEF", table, lines));
  ui::ResetMenuSettings();
  ui::ParsedMenu menu;
  ASSERT_EQ(ui::ParseMenu(table, menu), 0);
  // Number of entries in each box, from left to right. The first main entry has no box. The eighth
  // is the tools box: one fixed entry and ten places for titles.
  const std::vector<std::size_t> subs = {0, 10, 7, 10, 5, 13, 6, 11, 11};
  ASSERT_EQ(menu.Mains.size(), subs.size());
  for (std::size_t i = 0; i < subs.size(); ++i) EXPECT_EQ(menu.Mains[i].Subs.size(), subs[i]) << i + 1;
  // ParseMenu takes the leading backslash off the text, so it is put back before the search.
  EXPECT_NE(text::UpCaseStr("\\" + menu.Mains[7].Text).find("\\ TOOLS"), std::string::npos);
  EXPECT_EQ(text::Strip(menu.Mains[5].Text, text::StripMode::Both), "Extras");
  EXPECT_EQ(menu.Mains[5].Subs[10].rfind("Alle", 0), 0u);

  // Every hot key leads to one entry only, on the bar and in every box.
  auto unique = [](const std::vector<std::string>& texts) {
    std::set<char> keys;
    for (const auto& t : texts) {
      // 0 means the entry has no hot key. Several such entries don't clash.
      const char k = ui::HotKeyOf(t);
      if (k != 0 && !keys.insert(k).second) return false;
    }
    return true;
  };
  std::vector<std::string> bar;
  for (const auto& m : menu.Mains) {
    bar.push_back(m.Text);
    // The tools box is left out of this check: ten of its entries are only places that
    // WriteToolTitles overwrites.
    if (&m != &menu.Mains[7]) {
      EXPECT_TRUE(unique(m.Subs)) << m.Text;
    }
  }
  EXPECT_TRUE(unique(bar));

  // The tool titles land on entries 2 to 11 of the tools box.
  std::array<std::string, 10> titles;
  titles.fill("T");
  config::WriteToolTitles(table, lines, titles);
  // The parsed menu was built before the titles were written, so it has to be made anew from the
  // table.
  ASSERT_EQ(ui::ParseMenu(table, menu), 0);
  EXPECT_EQ(menu.Mains[7].Subs[0].rfind("Tool", 0), 0u);
  for (std::size_t i = 1; i <= 10; ++i) EXPECT_EQ(menu.Mains[7].Subs[i], " T" + std::string(19, ' '));
}

TEST(PackageMenu, EveryBoxOpensInTheEngine) {
  ui::InitScreen(ui::BackendKind::Headless);
  ui::ResetMenuSettings();
  // The longest box of the package menu has 13 entries, and the hook below expects the last one of
  // each box on the screen without scrolling.
  ui::MenuDropRows = 13;
  ui::MenuDefinition table;
  int lines = 0;
  ASSERT_TRUE(config::LoadMenuDefinition(TROVAM_PKG_DIR "/TROVAM.DEF", table, lines));
  ui::ParsedMenu menu;
  ASSERT_EQ(ui::ParseMenu(table, menu), 0);
  int boxesSeen = 0;
  // Runs for each key read, with the box already drawn. Both positions count from 1, and sub 0
  // means that no box is open.
  ui::MenuKeyHook = [&](ui::Key&, int main, int sub) {
    const auto& entry = menu.Mains[static_cast<std::size_t>(main - 1)];
    if (sub == 0 || entry.Subs.empty()) return;
    ++boxesSeen;
    // The first entry stands on row 4, the last one above the bottom frame.
    EXPECT_NE(ui::ScreenText(4).find(entry.Subs.front()), std::string::npos) << main;
    const int last = 3 + static_cast<int>(entry.Subs.size());
    EXPECT_NE(ui::ScreenText(last).find(entry.Subs.back()), std::string::npos) << main;
  };
  ui::HeadlessPushKey(ui::KeyDown);
  // Down and the first Right find box 2 open, the next seven find boxes 3 to 9, and the ninth
  // finds main entry 1, which has no box. Esc then meets box 2 again: 2 + 7 + 1 = 10 boxes seen.
  for (int i = 0; i < 9; ++i) ui::HeadlessPushKey(ui::KeyRight);
  ui::HeadlessPushKey(ui::KeyEsc);
  int main = 2, sub = 1;
  ui::RunMenu(table, main, sub);
  ui::ResetMenuSettings();
  // Esc leaves the menu with main set to 0, meaning nothing was chosen.
  EXPECT_EQ(main, 0);
  EXPECT_EQ(boxesSeen, 10);  // the eight boxes, box 2 three times
}

TEST(PackageData, ToolMenuFileHasTenEntriesInCp437WithCrLf) {
  // Binary mode, so that the CR stays at the end of each line that getline returns and can be
  // checked.
  std::ifstream in(TROVAM_PKG_DIR "/TOOLMEN.TOO", std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  int entries = 0;
  bool sawBox = false;
  while (std::getline(in, line)) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    // The box characters are compared as CP437 bytes, so a file saved in UTF-8 would fail here.
    if (line == std::string(";  │ Toolmenü-Definitionsdatei │"_dos)) sawBox = true;
    const std::string trimmed = text::Strip(line, text::StripMode::Both);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    ++entries;
    // At least five fields. The field before the last comma must end in 0 or 1, and the title
    // before the first comma may have 20 characters, the width that WriteToolTitles pads to.
    EXPECT_GE(std::count(line.begin(), line.end(), ','), 4) << line;
    const std::size_t last = line.rfind(',');
    EXPECT_TRUE(line[last - 1] == '0' || line[last - 1] == '1') << line;
    EXPECT_LE(line.find(','), 20u) << line;
  }
  EXPECT_TRUE(sawBox);
  EXPECT_EQ(entries, 10);
}

}  // namespace
