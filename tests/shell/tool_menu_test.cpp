// The user tool menu on the headless screen with real child processes: the editor's window, its
// way through the fields and its file; the tools run with "?", "%D" and "%A".
#include "shell/tool_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "arj_fixture.h"
#include "config/colours.h"
#include "config/menu_def.h"
#include "shell/dos_shell.h"
#include "shell/tools_file.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/keys.h"

namespace {

using config::Session;
using namespace text::literals;

constexpr const char* kToolFile =
    "; Werkzeuge\r\n"
    "Editor,KLEDIT.COM,?,1,0\r\n"
    "; eine Bemerkung zwischen den Eintr\x84gen\r\n"
    "Ein Titel mit 25 Zeichen!,ls,-l %d,1,1\r\n"
    "T3,cal,,0,0\r\nT4,cal,,0,0\r\nT5,cal,,0,0\r\nT6,cal,,0,0\r\nT7,cal,,0,0\r\nT8,cal,,0,0\r\nT9,cal,,0,0\r\n"
    "T10,cal,,0,0\r\n"
    "Elf,ELF.EXE,,1,1\r\n";

class ToolMenuTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    UseShellFields();
    Session.ProgramDir = "C:\\PROG";
    MakeDir("c/prog");
    shell::Tools = {};
    ASSERT_TRUE(config::LoadMenuDefinition(TROVAM_PKG_DIR "/TROVAM.DEF", config::MenuTable,
                                           config::MenuDefinitionLines));
  }
  void TearDown() override {
    ui::SetKeyHook(nullptr);
    ArjDriveTest::TearDown();
  }
  static void Key(ui::Key key) { ui::HeadlessPushKey(key, key > 127); }
  static void Type(const std::string& text) {
    ui::HeadlessPushKeys(text);
    Key(ui::KeyEnter);
  }
  // The menu text of tool n (1-10).
  static std::string MenuTitle(int n) {
    for (int k = 0; k < config::MenuDefinitionLines; ++k)
      if (text::UpCaseStr(config::MenuTable[static_cast<std::size_t>(k)]).find("\\ TOOLS") != std::string::npos)
        return config::MenuTable[static_cast<std::size_t>(k + 1 + n)];
    return "<no tools menu>";
  }
  // Runs tool n with its output (standard output and error) going to C:\OUT.TXT.
  std::string RunWithOutput(const std::string& command, const std::string& params, bool wait = false) {
    shell::Tools[0] = {"Test", command, params + " >C:\\OUT.TXT 2>&1", "", wait, false};
    shell::RunTool(1);
    const std::string out = ReadFile(Host("c/OUT.TXT"));
    std::remove(Host("c/OUT.TXT").c_str());
    return out;
  }
};

TEST_F(ToolMenuTest, AToolFileSavedInUtf8KeepsItsUmlauts) {
  MakeFile("c/TOOLMEN.TOO", "Gr\xC3\xB6\xC3\x9F" "e,C:\\\xC3\x9C" "B.EXE,,0,0\r\n");
  ASSERT_TRUE(shell::LoadTools());
  EXPECT_EQ(shell::Tools[0].ToolTitle, "Gr\x94\xE1" "e");
  EXPECT_EQ(shell::Tools[0].ToolCommand, "C:\\\x9A" "B.EXE");
}

TEST_F(ToolMenuTest, TheEditorShowsItsFieldsGoesBackWithF2AndSavesTheWritersOutput) {
  MakeFile("c/TOOLMEN.TOO", kToolFile);
  ASSERT_TRUE(shell::LoadTools());
  std::array<shell::ToolEntry, 10> expected = shell::Tools;

  std::vector<std::string> screens;
  std::vector<int> cursorCols;
  ui::SetKeyHook([&](ui::Key&) {
    screens.push_back(ScreenDump());
    cursorCols.push_back(ui::CursorCol());
  });
  Type("Neu");                         // 1: title of entry 1
  Key(ui::KeyF2);                      // 2: command -> title
  Key(ui::KeyEnter);                   // 3: title
  Key(ui::KeyEnter);                   // 4: command
  Key(ui::KeyEnter);                   // 5: parameters
  Key('n');                            // 6: wait off
  ui::HeadlessPushMouse(71, 22, false, true);  // 7: swap -> wait, with the right button
  Key(ui::KeyEnter);                   // 8: wait kept
  Key('y');                            // 9: swap on, entry 2
  Key(ui::KeyF2);                      // 10: title of entry 2 -> title of entry 1
  Key(ui::KeyF2);                      // 11: entry 1 stays
  for (int i = 0; i < 5; ++i) Key(ui::KeyEnter);  // 12-16: through entry 1
  Key(ui::KeyEnter);                   // 17: title of entry 2
  Type("ls -la");                      // 18: command of entry 2
  Key(ui::KeyF10);                     // 19: parameters: the end
  Key('j');                            // save
  Key(ui::KeyEnter);                   // overwrite
  shell::EditTools();
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);

  expected[0].ToolTitle = "Neu";
  expected[0].ToolWait = false;
  expected[0].ToolSwap = true;
  expected[1].ToolCommand = "ls -la";
  EXPECT_EQ(ReadFile(Host("c/TOOLMEN.TOO")), shell::FormatToolFile(expected));
  EXPECT_EQ(MenuTitle(1), " Neu                 ");
  EXPECT_EQ(MenuTitle(2), " Ein Titel mit 25 Zei");

  // The window's texts and the first entry's fields as the first key finds them.
  ASSERT_EQ(screens.size(), 30u);
  auto row = [&](std::size_t screen, int r) {
    std::size_t start = 0;
    for (int i = 1; i < r; ++i) start = screens[screen].find('\n', start) + 1;
    return screens[screen].substr(start, 80);
  };
  EXPECT_EQ(row(0, 5).substr(3, 72), "Sie können im folgenden 10 Menüpunkte mit Befehlen/Programmaufrufen frei"_dos);
  EXPECT_EQ(row(0, 11).substr(4, 70), "3. Erforderliche Parameter (?=Parameter abfragen, %A=Archiv, %D=Datei)");
  EXPECT_EQ(row(0, 14).substr(3, 70),
            "Für ausführlichere Informationen sehen Sie bitte in die Dokumentation."_dos);
  EXPECT_EQ(row(0, 16).substr(3, 40), " Menütitel Nr. 1  » Editor··············"_dos);
  EXPECT_EQ(row(0, 18).substr(3, 36), " Befehl/Programm Nr. 1  » KLEDIT.COM"_dos);
  EXPECT_EQ(row(0, 20).substr(3, 14), " Parameter » ?"_dos);
  EXPECT_EQ(row(0, 22).substr(3, 34), " Nach Ausführung warten ? [J/N]  J"_dos);
  EXPECT_EQ(row(0, 22).substr(41, 30), " Speicher freigeben ? [J/N]  N");
  // One key per character typed: "n" is key 8, the right button 9, the F2 in entry 2's title 12.
  EXPECT_EQ(cursorCols[8], 37);   // the wait flag
  EXPECT_EQ(cursorCols[9], 71);   // the swap flag
  EXPECT_EQ(row(12, 16).substr(18, 2), "2 ");  // entry 2 after "y"
  EXPECT_EQ(row(13, 16).substr(18, 2), "1 ");  // F2 went back to entry 1 ...
  EXPECT_EQ(row(14, 16).substr(18, 2), "1 ");  // ... and stays there
}

TEST_F(ToolMenuTest, EditsStayWithoutSavingAndACommaIsRefused) {
  MakeFile("c/TOOLMEN.TOO", kToolFile);
  ASSERT_TRUE(shell::LoadTools());
  Type("Neuer,Titel");      // refused: the field again with what was typed
  ui::HeadlessPushKey(ui::KeyEsc);  // the message box
  for (int i = 0; i < 6; ++i) Key(ui::KeyBackspace);
  Key(ui::KeyEnter);        // "Neuer"
  Key(ui::KeyF10);
  Key('n');                 // not saved
  shell::EditTools();
  EXPECT_EQ(shell::Tools[0].ToolTitle, "Neuer");
  EXPECT_EQ(MenuTitle(1), " Neuer               ");
  EXPECT_EQ(ReadFile(Host("c/TOOLMEN.TOO")), kToolFile);

  Key(ui::KeyF10);
  Key('j');
  Key('n');                 // the file is not overwritten
  shell::EditTools();
  EXPECT_EQ(ReadFile(Host("c/TOOLMEN.TOO")), kToolFile);
}

TEST_F(ToolMenuTest, ThePackagesFileInAReadOnlyDirectoryIsSavedInTheUsersDirectory) {
  MakeFile("c/prog/TOOLMEN.TOO", kToolFile);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", Host("c").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  setenv("TROVAM_TEST_FAULTS", ("readonly=" + Host("c/prog")).c_str(), 1);
  ASSERT_TRUE(shell::LoadTools());
  Type("Eigener");
  Key(ui::KeyF10);
  Key('j');  // saved; no file there to overwrite yet
  shell::EditTools();
  unsetenv("TROVAM_TEST_FAULTS");
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
  EXPECT_EQ(ReadFile(Host("c/prog/TOOLMEN.TOO")), kToolFile);
  EXPECT_EQ(ReadFile(Host("c/.local/share/trovamat/TOOLMEN.TOO")), shell::FormatToolFile(shell::Tools));
  setenv("TROVAM_TEST_FAULTS", ("readonly=" + Host("c/prog")).c_str(), 1);
  EXPECT_EQ(dos::HostPathOf(shell::FindToolFile()), Host("c/.local/share/trovamat/TOOLMEN.TOO"));
  unsetenv("TROVAM_TEST_FAULTS");
  setenv("HOME", home.c_str(), 1);
}

TEST_F(ToolMenuTest, PlaceholdersBecomeTheFilesAndTheArchiveAsData) {
  MakeFile("c/a.txt", "a");
  MakeFile("c/B.TXT", "b");
  MakeFile("c/c.doc", "c");
  MakeFile("c/arc/test.arj", "not really");
  MakeFile("c/arc/$(id).ARJ", "not really");
  Session.FileSpec = "*.TXT";
  EXPECT_EQ(RunWithOutput("ls", "%d"), "B.TXT\na.txt\n");
  EXPECT_EQ(RunWithOutput("echo", "%D %d"), "B.TXT a.txt %d\n");  // only the first one
  EXPECT_EQ(RunWithOutput("ls", "%A.ARJ"), Host("c/arc/test.arj") + "\n");  // found the DOS way
  Session.ArchiveName = "C:\\ARC\\$(ID)";
  EXPECT_EQ(RunWithOutput("echo", "%a"), Host("c/arc/$(id)") + "\n");
  EXPECT_EQ(RunWithOutput("echo", "\"[%A.ARJ]\""), "[" + Host("c/arc/$(id).ARJ") + "]\n");
  EXPECT_EQ(RunWithOutput("echo", "'[%A]' %a"), "[" + Host("c/arc/$(id)") + "] %a\n");
}

TEST_F(ToolMenuTest, TheQuestionMarkAsksAndCancellingRunsNothing) {
  shell::Tools[0] = {"Anlegen", "touch", "?", "", false, false};
  std::string prompt;
  ui::SetKeyHook([&](ui::Key&) { prompt = ui::ScreenText(14, 4, 14); });
  ui::HeadlessPushKey(ui::KeyEsc);
  shell::RunTool(1);
  EXPECT_EQ(prompt, " Parameter => ");
  EXPECT_EQ(shell::Tools[0].ToolParams, "?");
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);

  Type("C:\\NEU.TXT");
  shell::RunTool(1);
  EXPECT_TRUE(Exists(Host("c/NEU.TXT")));
  EXPECT_EQ(shell::Tools[0].ToolLastParams, "C:\\NEU.TXT");
  EXPECT_EQ(shell::Tools[0].ToolParams, "?");

  std::remove(Host("c/NEU.TXT").c_str());
  Key(ui::KeyEnter);  // the last parameters are offered again
  shell::RunTool(1);
  EXPECT_TRUE(Exists(Host("c/NEU.TXT")));

  // An entry without a command asks nothing and runs nothing.
  shell::Tools[1] = {"Leer", "", "?", "", true, false};
  prompt.clear();
  dos::LastRun = {};
  dos::LastRun.ExitCode = 77;
  shell::RunTool(2);
  EXPECT_EQ(prompt, "");
  EXPECT_EQ(dos::LastRun.ExitCode, 77);
}

TEST_F(ToolMenuTest, ADosProgramNameFindsThePackagesProgram) {
  MakeFile("c/prog/mytool", "#!/bin/sh\necho \"mytool $*\"\n");
  ASSERT_EQ(chmod(Host("c/prog/mytool").c_str(), 0755), 0);
  EXPECT_EQ(RunWithOutput("MYTOOL.EXE", "eins"), "mytool eins\n");
  EXPECT_EQ(RunWithOutput("MYTOOL", "eins").find("mytool eins"), std::string::npos);  // a Linux name runs as typed
  // With the wait flag the screen is cleared before and the pause follows.
  RunWithOutput("MYTOOL.EXE", "", true);
  EXPECT_NE(ScreenDump().find("Bitte beliebige Taste"), std::string::npos) << ScreenDump();
}

// The package's finders and viewer search their patterns themselves: "*.ZIP" typed for them
// reaches them as the pattern (on DOS nothing expands it), in a tool's parameters and in a
// typed command; other programs get the files a DOS path pattern matches. Redirections still go
// to host files.
TEST_F(ToolMenuTest, ThePackagesSearchersGetTheirPatternsAsTyped) {
  MakeFile("c/a.zip", "a");
  MakeFile("c/B.ZIP", "b");
  for (const char* name : {"findarc", "finde", "lupe", "mytool"}) {
    MakeFile(std::string("c/prog/") + name, std::string("#!/bin/sh\necho \"") + name + " $*\"\n");
    ASSERT_EQ(chmod(Host(std::string("c/prog/") + name).c_str(), 0755), 0);
  }
  const struct {
    const char* program;
    const char* params;
    std::string expected;
  } cases[] = {
      {"FINDARC.EXE", "*.ZIP D:*.ARJ /R", "findarc *.ZIP D:*.ARJ /R\n"},
      {"FINDE.EXE", "*.ZIP", "finde *.ZIP\n"},
      {"LUPE.EXE", "C:\\*.ZIP", "lupe C:\\*.ZIP\n"},
      {"MYTOOL.EXE", "C:\\*.ZIP", "mytool " + Host("c/B.ZIP") + " " + Host("c/a.zip") + "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunWithOutput(c.program, c.params), c.expected) << c.program;
  ASSERT_TRUE(shell::RunUserCommand("C:\\PROG\\FINDARC.EXE *.ZIP >C:\\OUT.TXT"));
  EXPECT_EQ(ReadFile(Host("c/OUT.TXT")), "findarc *.ZIP\n");
}

}  // namespace
