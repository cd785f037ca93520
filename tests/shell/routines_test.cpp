// Routine archiving on the headless screen with the real arj: reading TROVAM.ROU, the editor and
// its file, single jobs and the run of all jobs, the routine menu, and the unattended summary.
#include "shell/routines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "arj_fixture.h"
#include "config/colours.h"
#include "config/main_config.h"
#include "shell/arj_password.h"
#include "shell/clock.h"
#include "shell/hot_keys.h"
#include "shell/unattended.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace {

using config::Session;
using namespace text::literals;
using Kind = shell::RoutineOutcome::Kind;

// Runs routine jobs against the real arj in a drive tree of the test's own. The routine table, its
// two flags and the session are globals that the tests change directly, so SetUp puts the ones
// used here back to a known state. Keys are queued before the call that reads them, because the
// headless screen has no user to wait for.
class RoutineTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    UseShellFields();
    MakeDir("c/cfg");
    MakeDir("c/src/sub");
    MakeFile("c/src/a.txt", "alpha");
    MakeFile("c/src/sub/b.txt", "beta");
    Session.ProgramDir = "C:\\";
    Session.ArchiveDir = "C:\\ARC";
    Session.RoutineConfigPath = "C:\\CFG\\TROVAM.ROU";
    // These globals outlive a test. Without the reset, a job or a missing-file flag left by one
    // test would change what the next one runs.
    shell::Routines = {};
    shell::NoRoutineFile = false;
    shell::RoutinesWithoutTerminal = false;
  }

  // Slots count from 1 as in the shell's functions, while the table counts from 0: slot 1 is F2,
  // slot 8 is F9, slot 9 is Ctrl-F2 and slot 16 is Ctrl-F9. There is no range check, so pass only
  // 1 to 16.
  static void Slot(int slot, const std::string& text) { shell::Routines[static_cast<std::size_t>(slot - 1)] = text; }
  static std::string JobOf(const std::string& line) { return shell::JobOfSlot(line).Name; }
  static const std::string& SlotText(int slot) { return shell::Routines[static_cast<std::size_t>(slot - 1)]; }
  // Queues the text and the Enter that ends the field, so one call answers one input field.
  static void Type(const std::string& text) {
    ui::HeadlessPushKeys(text);
    ui::HeadlessPushKey(ui::KeyEnter);
  }
  // The names in an archive, as ARJ lists them with their paths.
  std::string ArchiveListing(const std::string& relative) {
    const std::string out = Host("listing.txt");
    const std::string command = "arj v " + Host(relative) + " >" + out + " 2>&1";
    // This only checks that a shell could be started. A missing archive does not fail here: ARJ's
    // message lands in the returned text through 2>&1, and the caller's search for names decides.
    EXPECT_EQ(std::system(command.c_str()) >= 0, true);
    return ReadFile(out);
  }
  // A notice centred on row 12 in light red on black.
  static void ExpectNotice(std::string_view text) {
    // The position found is a byte offset from 0, while screen columns start at 1, hence the + 1
    // below. The text must be in the DOS code page, one byte per column, or the centring would not
    // add up: 45 characters start at 40 - 22 = column 18.
    const std::size_t at = ui::ScreenText(12).find(text);
    ASSERT_NE(at, std::string::npos) << ui::ScreenText(12);
    EXPECT_EQ(static_cast<int>(at) + 1, 40 - static_cast<int>(text.size()) / 2);
    EXPECT_EQ(ui::ReadScreenAttr(static_cast<int>(at) + 1, 12), ui::MakeAttr(12, 0));
  }
  // Call it once per test at most, because copy_file throws when the target already exists.
  void CopyHelpPages() {
    std::filesystem::copy_file(TROVAM_PKG_DIR "/TROVAM.GEN", Host("c/TROVAM.GEN"));
    Session.HelpPagesPath = "C:\\TROVAM.GEN";
  }
};

TEST_F(RoutineTest, TheFileIsReadIntoTheTableOrTheNoticeShows) {
  // The first line has a lower-case key and counts as a comment, so slot 2 must come from the
  // indented second line. Nothing in the file names F5, which is why slot 4 has to survive the
  // reading.
  MakeFile("c/cfg/TROVAM.ROU", "f3=<klein> *.*\r\n  F3=<GROSS> *.TXT  \r\n^F3=<STRG> *.DOC\r\n");
  Slot(2, "F3=<ALT> *.*");
  Slot(4, "F5=<BLEIBT> *.*");
  shell::ReadRoutineFile(false);
  EXPECT_FALSE(shell::NoRoutineFile);
  EXPECT_EQ(SlotText(2), "F3=<GROSS> *.TXT");
  EXPECT_EQ(SlotText(10), "^F3=<STRG> *.DOC");
  EXPECT_EQ(SlotText(4), "F5=<BLEIBT> *.*");

  Session.RoutineConfigPath = "C:\\CFG\\FEHLT.ROU";
  // A missing file sets the flag and shows the notice, but must not empty the table.
  shell::ReadRoutineFile(false);
  EXPECT_TRUE(shell::NoRoutineFile);
  ExpectNotice("■■■ Routine-Konfiguration nicht gefunden! ■■■"_dos);
  EXPECT_EQ(SlotText(2), "F3=<GROSS> *.TXT");  // the table stays as it was
}

TEST_F(RoutineTest, ReadingOnRequestOffersTheRoutineFilesOfTheProgramDirectory) {
  MakeFile("c/cfg/ANDERE.ROU", "F2=<ANDERS> *.*\r\n");
  MakeFile("c/cfg/TROVAM.ROU", "F2=<TROVAM> *.*\r\n");
  Session.ProgramDir = "C:\\CFG";
  shell::BindRoutineFunctions();  // "R" of the configuration menu
  ui::HeadlessPushKey('r');
  ui::HeadlessPushKey(ui::KeyDown, true);  // "..", then ANDERE.ROU
  ui::HeadlessPushKey(ui::KeyEnter);
  config::ReadConfigMenu();
  EXPECT_EQ(Session.RoutineConfigPath, "C:\\CFG\\ANDERE.ROU");
  EXPECT_EQ(SlotText(1), "F2=<ANDERS> *.*");

  // Leaving the window keeps the path and reads that file again.
  MakeFile("c/cfg/ANDERE.ROU", "F2=<NEU> *.*\r\n");
  // The file's content was changed just before, so the new job in slot 1 proves that it was read
  // again and not merely left in the table.
  ui::HeadlessPushKey('R');
  ui::HeadlessPushKey(ui::KeyEsc);
  config::ReadConfigMenu();
  EXPECT_EQ(Session.RoutineConfigPath, "C:\\CFG\\ANDERE.ROU");
  EXPECT_EQ(SlotText(1), "F2=<NEU> *.*");
  // No key may be left over: a queue that is not empty would mean that a dialog ended earlier than
  // the script expects.
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
}

// The editor asks for the name and then the files of each slot in turn, starting with the slot's
// present values. Enter alone accepts a value, and typed text replaces it.
TEST_F(RoutineTest, TheEditorSavesTheTwentyFiveLinesAndF10KeepsTheRest) {
  const std::string longName = "LANGERNAME";
  Slot(1, "F2=<TEXTE> C:\\TEXT\\*.DOC");
  Slot(8, "F9=<BILDER> *.PCX");
  Slot(9, "^F2=<SICHER> *.*");
  // Slot 12 lies behind the point where F10 ends the input, so its name passes through the editor
  // without being visited and must not be cut to the field's width.
  Slot(12, "^F5=<" + longName + "> *.TXT");
  ui::HeadlessPushKey(ui::KeyEnter);  // F2's name stays
  Type("C:\\NEU\\*.TXT\\");           // its files (the trailing backslash goes)
  Type("NEU");                         // F3
  Type("*.BAK");
  ui::HeadlessPushKey(ui::KeyF10, true);  // at F4's name: the rest keeps its values
  ui::HeadlessPushKey('J');               // save
  ui::HeadlessPushKey(ui::KeyEnter);      // under the name TROVAM.ROU
  shell::EditRoutines();

  std::array<shell::RoutineJob, shell::kRoutineSlots> jobs{};
  jobs[0] = {"TEXTE", "C:\\NEU\\*.TXT"};
  jobs[1] = {"NEU", "*.BAK"};
  jobs[7] = {"BILDER", "*.PCX"};
  jobs[8] = {"SICHER", "*.*"};
  jobs[11] = {longName, "*.TXT"};  // longer than the field: kept whole
  EXPECT_EQ(ReadFile(Host("c/cfg/TROVAM.ROU")), shell::FormatRoutineFile(jobs));
  EXPECT_EQ(SlotText(1), "F2=<TEXTE> C:\\NEU\\*.TXT");
  EXPECT_EQ(SlotText(2), "F3=<NEU> *.BAK");
  // Slot 3 was empty before. After saving, the table holds the lines as the writer forms them, so
  // a key without a job becomes "F4=<> " with its trailing blank.
  EXPECT_EQ(SlotText(3), "F4=<> ");
  EXPECT_EQ(SlotText(12), "^F5=<" + longName + "> *.TXT");
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
}

TEST_F(RoutineTest, NoAtTheSaveQuestionChangesNothingAndAnAngleBracketIsRefused) {
  MakeFile("c/cfg/TROVAM.ROU", "F2=<TEXTE> *.DOC\r\n");
  Slot(1, "F2=<TEXTE> *.DOC");
  // ">" closes the name in a line of the routine file, so a name containing it could not be read
  // back whole. The editor shows a message and asks for the same field again.
  Type("A>B");
  ui::HeadlessPushKey(ui::KeySpace);  // the message about ">"
  Type("AB");
  ui::HeadlessPushKey(ui::KeyF10, true);
  ui::HeadlessPushKey('N');
  shell::EditRoutines();
  // Both the file and the table are checked, since the edited name "AB" must reach neither of
  // them.
  EXPECT_EQ(ReadFile(Host("c/cfg/TROVAM.ROU")), "F2=<TEXTE> *.DOC\r\n");
  EXPECT_EQ(SlotText(1), "F2=<TEXTE> *.DOC");
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);  // the refused name was asked again
}

TEST_F(RoutineTest, AJobUpdatesItsArchiveWithTheRoutineSwitches) {
  // The job's name becomes the archive: TEXTE joined to the archive directory C:\ARC gives
  // C:\ARC\TEXTE.ARJ.
  Slot(1, "F2=<TEXTE> C:\\SRC\\*.TXT");
  shell::RoutineOutcome outcome = shell::RunRoutine(1);
  EXPECT_EQ(outcome.What, Kind::Ran);
  EXPECT_EQ(outcome.Code, 0);
  EXPECT_EQ(outcome.Archive, "C:\\ARC\\TEXTE.ARJ");
  std::string listing = ArchiveListing("c/arc/TEXTE.ARJ");
  EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
  // b.txt lies in C:\SRC\SUB and matches *.TXT too. It stays out only because the subdirectory
  // switch is still empty.
  EXPECT_EQ(listing.find("b.txt"), std::string::npos) << listing;
  EXPECT_EQ(ui::OpenWindowCount(), 0);

  // Subdirectories and a self-extractor, as Tab and S set them in the routine menu.
  Session.RoutineSubdirSwitch = " -r";
  Session.RoutineSfxSwitch = "-je";
  Slot(1, "F2=<SFX> C:\\SRC\\*.TXT");
  outcome = shell::RunRoutine(1);
  EXPECT_EQ(outcome.Code, 0);
  listing = ArchiveListing("c/arc/SFX.ARJ");
  EXPECT_NE(listing.find("sub/b.txt"), std::string::npos) << listing;
  EXPECT_NE(ReadFile(Host("c/arc/SFX.ARJ")).substr(0, 2), "\x60\xEA");  // a program, not a plain archive
}

// A job's archive name written with its extension is that archive, not NAME.ARJ.ARJ.
TEST_F(RoutineTest, AJobArchiveNamedWithItsExtension) {
  Slot(1, "F2=<TEXTE.ARJ> C:\\SRC\\*.TXT");
  EXPECT_EQ(shell::RunRoutine(1).Archive, "C:\\ARC\\TEXTE.ARJ");
  EXPECT_NE(ArchiveListing("c/arc/TEXTE.ARJ").find("a.txt"), std::string::npos);
  // A name ending in a bare dot still gets the extension, without a second dot: "NEU." becomes
  // NEU.ARJ.
  Slot(1, "F2=<NEU.> C:\\SRC\\*.TXT");
  EXPECT_EQ(shell::RunRoutine(1).Archive, "C:\\ARC\\NEU.ARJ");
}

// An exclusion after the files leaves out what it names, in any letter case, as on DOS: the
// routine file's text is upper case, the host's names need not be.
TEST_F(RoutineTest, AJobsExclusionMatchesNamesInAnyCase) {
  MakeFile("c/src/alt.bak", "old");
  MakeFile("c/src/Notiz.Bak", "old");
  MakeFile("c/src/RESTE", "rest");
  // "kept" is a name that has to be in the archive, which shows that the exclusion did not take
  // too much. "left" holds the names that must be absent, separated by blanks.
  struct Case { const char* line; const char* kept; const char* left; };
  const Case cases[] = {
      {"F2=<EINS> C:\\SRC\\*.* -X*.BAK", "a.txt", "alt.bak Notiz.Bak"},
      {"F2=<ZWEI> C:\\SRC\\*.* -XALT.BAK -XRESTE.*", "Notiz.Bak", "alt.bak RESTE"},
      {"F2=<DREI> C:\\SRC\\*.* -x*.bak -R", "sub/b.txt", "alt.bak Notiz.Bak"},
  };
  for (const Case& c : cases) {
    Slot(1, c.line);
    EXPECT_EQ(shell::RunRoutine(1).Code, 0) << c.line;
    // Each line has a job name of its own, so the cases write separate archives (EINS, ZWEI, DREI)
    // and cannot see each other's files.
    const std::string listing = ArchiveListing("c/arc/" + JobOf(c.line) + ".ARJ");
    EXPECT_NE(listing.find(c.kept), std::string::npos) << c.line << listing;
    // Each name is searched with "src/" before it and a line end after it, so only a complete
    // listed path counts. RESTE has no extension, yet -XRESTE.* must leave it out, as a DOS
    // pattern would.
    std::istringstream left(c.left);
    for (std::string name; left >> name;)
      EXPECT_EQ(listing.find("src/" + name + "\n"), std::string::npos) << c.line << " took " << name << listing;
  }
}

// A list file of the user's holds DOS names, one a line, as the command line would: ARJ gets
// each as it gets the job's own words.
TEST_F(RoutineTest, AJobWithAListFileTakesTheNamesItHolds) {
  MakeFile("c/src/BRIEF.doc", "brief");
  // The list has an empty line, blanks around a name and a closing Ctrl-Z, none of which may turn
  // into a file name. BRIEF.DOC also has to find the host's BRIEF.doc.
  MakeFile("c/LISTE.TXT", "C:\\SRC\\*.TXT\r\n\r\n  C:\\SRC\\BRIEF.DOC  \r\nC:\\SRC\\SUB\\B.TXT\r\n\x1A");
  // The "!" in front marks the word as a list file: its lines are archived, not the file itself.
  Slot(1, "F2=<LISTE> !C:\\LISTE.TXT");
  const shell::RoutineOutcome outcome = shell::RunRoutine(1);
  EXPECT_EQ(outcome.Code, 0);
  const std::string listing = ArchiveListing("c/arc/LISTE.ARJ");
  for (const char* name : {"src/a.txt", "src/BRIEF.doc", "src/sub/b.txt"})
    EXPECT_NE(listing.find(name), std::string::npos) << name << listing;
}

// Files on a drive that is not there are not found: never the files of the current directory.
TEST_F(RoutineTest, AJobOnAMissingDriveFindsNothing) {
  MakeFile("c/hier.txt", "here");
  // The three forms are a full path, a path relative to the drive's current directory, and a name
  // without wildcards. HIER.TXT exists on C, so losing the drive letter on the way would find it
  // and create the archive.
  for (const char* line : {"F2=<FERN> D:\\X\\*.TXT", "F2=<FERN> D:*.TXT", "F2=<FERN> D:\\HIER.TXT"}) {
    Slot(1, line);
    const shell::RoutineOutcome outcome = shell::RunRoutine(1);
    EXPECT_EQ(outcome.What, Kind::Ran) << line;
    EXPECT_NE(outcome.Code, 0) << line;
    EXPECT_FALSE(Exists(Host("c/arc/FERN.ARJ"))) << line << ArchiveListing("c/arc/FERN.ARJ");
  }
}

// Slots 2 and 3 fail for different reasons, no name and no files, and slot 9 fails inside ARJ.
// Slot 16 stands behind all of them, so its archive proves that the run went on to the end.
TEST_F(RoutineTest, RunAllGoesOnAfterAFailedJobAndSkipsWhatCannotRun) {
  Slot(1, "F2=<EINS> C:\\SRC\\*.TXT");
  Slot(2, "F3=<> C:\\SRC\\*.TXT");           // no name
  Slot(3, "F4=<LEER> ");                      // no files
  Slot(5, "F6=<>");                           // an empty job
  Slot(9, "^F2=<FEHLT> C:\\NICHTDA\\*.TXT");  // ARJ ends with 1
  Slot(16, "^F9=<ZWEI> C:\\SRC\\A.TXT");
  std::vector<int> heard;
  // The callback hears about each slot, including those without a job, so it is called 16 times
  // although only three jobs reach ARJ.
  const std::vector<shell::RoutineOutcome> outcomes =
      shell::RunAllRoutines([&heard](int slot, const shell::RoutineOutcome&) { heard.push_back(slot); });
  // This has to be an ASSERT, because the lines below index the vector up to 15.
  ASSERT_EQ(outcomes.size(), 16u);
  EXPECT_EQ(heard.size(), 16u);
  EXPECT_EQ(outcomes[0].What, Kind::Ran);
  EXPECT_EQ(outcomes[0].Code, 0);
  EXPECT_EQ(outcomes[1].What, Kind::NoName);
  EXPECT_EQ(outcomes[2].What, Kind::NoFiles);
  EXPECT_EQ(outcomes[4].What, Kind::NoJob);
  EXPECT_EQ(outcomes[8].What, Kind::Ran);
  EXPECT_EQ(outcomes[8].Code, 1);
  EXPECT_EQ(outcomes[15].What, Kind::Ran);
  EXPECT_EQ(outcomes[15].Code, 0);
  EXPECT_TRUE(Exists(Host("c/arc/EINS.ARJ")));
  EXPECT_TRUE(Exists(Host("c/arc/ZWEI.ARJ")));
  EXPECT_FALSE(Exists(Host("c/arc/LEER.ARJ")));
  // This is the file that an empty job name would have produced.
  EXPECT_FALSE(Exists(Host("c/arc/.ARJ")));
  EXPECT_FALSE(shell::RunAllMode);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(RoutineTest, PasswordsAndTheScanDecideWhetherARJRuns) {
  Slot(1, "F2=<GEHEIM> C:\\SRC\\*.TXT");
  Session.PasswordMode = true;
  // Without a terminal nobody can type a password, so the job has to be given up before ARJ starts
  // rather than wait or archive without protection.
  shell::RoutinesWithoutTerminal = true;
  EXPECT_EQ(shell::RunRoutine(1).What, Kind::PasswordNeeded);
  EXPECT_FALSE(Exists(Host("c/arc/GEHEIM.ARJ")));

  shell::RoutinesWithoutTerminal = false;
  // Esc at the password prompt cancels the job. The same slot then runs normally once a password
  // is typed, so a cancelled attempt leaves nothing behind that blocks it.
  ui::HeadlessPushKey(ui::KeyEsc);
  EXPECT_EQ(shell::RunRoutine(1).What, Kind::PasswordCancelled);
  EXPECT_FALSE(Exists(Host("c/arc/GEHEIM.ARJ")));
  Type("geheim");
  EXPECT_EQ(shell::RunRoutine(1).Code, 0);
  EXPECT_TRUE(shell::HasGarbledEntry("C:\\ARC\\GEHEIM.ARJ"));

  // Password mode goes off again so that the next job reaches the scanner without a prompt that
  // would need keys.
  Session.PasswordMode = false;
  Session.VirusTest = true;
  Session.RoutineSubdirSwitch = " -r";
  // A scanner named SCAN that writes down its words and always finds a virus.
  MakeDir("c/vir");
  // Its exit code 1 stands for a find, and >> keeps the words of both runs, one line each.
  MakeFile("c/vir/scan", "#!/bin/sh\necho \"$@\" >> '" + Host("c/scanned") + "'\nexit 1\n");
  chmod(Host("c/vir/scan").c_str(), 0755);
  Session.ScannerPath = "C:\\VIR\\SCAN.EXE";
  Slot(2, "F3=<BEFALLEN> C:\\SRC\\*.TXT");
  const shell::RoutineOutcome outcome = shell::RunRoutine(2);
  EXPECT_EQ(outcome.What, Kind::VirusFound);
  EXPECT_EQ(outcome.Code, 1);
  // The job's files with the subdirectories, then SCAN's second run that deletes; no question.
  const std::string options = " /NOBREAK /NOMEM /NOEXPIRE /NOPAUSE\n";
  // The job's " -r" turns into /SUB for the scanner. The second line differs only by /D, and
  // because the job is skipped after the find, no archive may exist.
  EXPECT_EQ(ReadFile(Host("c/scanned")),
            Host("c/src") + "/*.TXT /SUB" + options + Host("c/src") + "/*.TXT /SUB /D" + options);
  EXPECT_FALSE(Exists(Host("c/arc/BEFALLEN.ARJ")));
}

TEST_F(RoutineTest, TheMenuShowsTheJobsAndItsChoicesOnPageOne) {
  CopyHelpPages();
  Slot(1, "F2=<TEXTE> C:\\TEXT\\*.DOC");
  Slot(8, "F9=<BILDER> *.PCX");
  Slot(9, "^F2=<SICHER> *.*");
  Slot(16, "^F9=<>");
  shell::ClockPlace during;
  // The clock's place is recorded while the menu waits for a key, because the menu puts the old
  // place back before it returns and nothing could be seen afterwards.
  ui::SetKeyHook([&during](ui::Key&) { during = shell::ClockPos; });
  ui::HeadlessPushKey(ui::KeyTab);
  ui::HeadlessPushKey('s');
  ui::HeadlessPushKey(ui::KeyEsc);
  shell::RoutineMenu();
  // The hook refers to the local variable "during", so it must be removed before the test ends.
  ui::SetKeyHook(nullptr);
  EXPECT_NE(ui::ScreenText(2).find("Routine-Menü"_dos), std::string::npos);
  // Slots 1 to 8 stand in rows 7 to 14 from column 20, and slots 9 to 16 in the same rows from
  // column 47. ScreenText takes the row first.
  EXPECT_EQ(ui::ScreenText(7, 20, 10), "F2 = TEXTE");
  EXPECT_EQ(ui::ScreenText(14, 20, 11), "F9 = BILDER");
  EXPECT_EQ(ui::ScreenText(7, 47, 12), "^F2 = SICHER");
  EXPECT_EQ(ui::ScreenText(14, 47, 7), "^F9 =  ");
  EXPECT_EQ(ui::ScreenText(22, 13, 5), " ein ");
  EXPECT_EQ(ui::ScreenText(22, 53, 6), " lang ");
  // ReadScreenAttr takes the column first, unlike ScreenText: this is column 13 in row 22, inside
  // the " ein " checked above.
  EXPECT_EQ(ui::ReadScreenAttr(13, 22), ui::MakeAttr(14, 1));  // the page's own colours
  EXPECT_EQ(ui::CursorCol(), 45);
  EXPECT_EQ(ui::CursorRow(), 22);
  EXPECT_EQ(Session.RoutineSubdirSwitch, " -r");
  EXPECT_EQ(Session.RoutineSfxSwitch, "-je");
  EXPECT_EQ(during.Col, 70);
  EXPECT_EQ(during.Row, 2);
  EXPECT_EQ(during.Fg, ui::PalMagenta);
  EXPECT_EQ(during.Bg, 0);
  EXPECT_EQ(shell::ClockPos.Row, 1);

  // Shift-Tab goes on to the short module, S back to none; Tab switches subdirectories off.
  ui::HeadlessPushKey(ui::KeyShiftTab, true);
  // The second menu starts from the switches the first one left in the session, " -r" and "-je".
  // That is why one Tab is enough to reach "aus".
  ui::HeadlessPushKey('S');
  ui::HeadlessPushKey(ui::KeyTab);
  ui::HeadlessPushKey('Q');
  shell::RoutineMenu();
  EXPECT_EQ(ui::ScreenText(22, 13, 5), " aus ");
  EXPECT_EQ(ui::ScreenText(22, 53, 6), " aus  ");
}

TEST_F(RoutineTest, MenuKeysRunJobsAndF4KeepsTheStatusScreen) {
  CopyHelpPages();
  Slot(1, "F2=<EINS> C:\\SRC\\*.TXT");
  Slot(9, "^F2=<ZWEI> C:\\SRC\\A.TXT");
  // This text marks the screen below the menu. It has to be back afterwards, which shows that F4
  // restores what the menu page covered.
  ui::PutText(1, 24, 0x1F, "Statuszeile");
  ui::HeadlessPushKey(ui::KeyCtrlFn(2), true);
  ui::HeadlessPushKey(ui::KeySpace);  // the pause after the job
  ui::HeadlessPushKey(ui::KeyEsc);
  ui::Key f4 = ui::KeyF4;
  shell::MainMenuHotKeys(f4, 2, 1);
  EXPECT_TRUE(Exists(Host("c/arc/ZWEI.ARJ")));
  // Ctrl-F2 and F2 differ only by the Ctrl key, so the missing EINS.ARJ proves that slot 9 ran and
  // slot 1 did not.
  EXPECT_FALSE(Exists(Host("c/arc/EINS.ARJ")));
  EXPECT_EQ(ui::ScreenText(24, 1, 11), "Statuszeile");
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_EQ(shell::ClockPos.Col, 71);
  EXPECT_EQ(shell::ClockPos.Row, 1);

  // "a" runs all jobs. EINS.ARJ did not exist until now, so finding it below shows that slot 1 was
  // included.
  ui::HeadlessPushKey('a');
  ui::HeadlessPushKey(ui::KeyEsc);
  shell::RoutineMenu();
  EXPECT_TRUE(Exists(Host("c/arc/EINS.ARJ")));
}

TEST_F(RoutineTest, TheMenuRefusesWithoutARoutineFile) {
  CopyHelpPages();
  // The flag alone decides here: SetUp cleared it, and the menu has to refuse although its help
  // page is present.
  shell::NoRoutineFile = true;
  ui::HeadlessPushKey(ui::KeyF2, true);  // ends the notice; nothing is run
  shell::RoutineMenu();
  ExpectNotice("■■■ Keine Routinekonfiguration vorhanden! Abbruch! ■■■"_dos);
}

// A plain TEST without the drive fixture, as the summary line and exit code follow from the slot
// and the outcome alone.
TEST(RoutineSummary, LinesAndExitCodes) {
  using shell::RoutineOutcome;
  struct Case { int slot; RoutineOutcome outcome; const char* line; int code; };
  // ARJ's own code is passed on when it ran (0 stays 0, 2 stays 2), and a job that was skipped or
  // not started counts as 1. A slot without a job gives an empty line and 0, so unused keys do not
  // make the run look failed.
  const Case cases[] = {
      {1, {Kind::Ran, 0, "C:\\ARC\\TEXTE.ARJ"}, "Routine F2: Archiv C:\\ARC\\TEXTE.ARJ, ARJ-Fehlercode 0", 0},
      {9, {Kind::Ran, 2, "C:\\ARC\\A.ARJ"}, "Routine Ctrl-F2: Archiv C:\\ARC\\A.ARJ, ARJ-Fehlercode 2", 2},
      {3, {Kind::NotStarted, -1, "C:\\ARC\\A.ARJ"}, "Routine F4: Archiv C:\\ARC\\A.ARJ, ARJ konnte nicht gestartet werden", 1},
      {2, {Kind::NoName, 0, ""}, "Routine F3: kein Archivname angegeben, übersprungen", 1},
      {2, {Kind::NoFiles, 0, "C:\\ARC\\A.ARJ"}, "Routine F3: Archiv C:\\ARC\\A.ARJ, keine Dateien angegeben, übersprungen", 1},
      {4, {Kind::VirusFound, 1, "C:\\ARC\\A.ARJ"}, "Routine F5: Archiv C:\\ARC\\A.ARJ, Virenscanner meldet 1, übersprungen", 1},
      {16, {Kind::PasswordNeeded, 0, "C:\\ARC\\A.ARJ"},
       "Routine Ctrl-F9: Archiv C:\\ARC\\A.ARJ, Paßwort nötig, aber kein Terminal: übersprungen", 1},
      {5, {Kind::PasswordCancelled, 0, "C:\\ARC\\A.ARJ"}, "Routine F6: Archiv C:\\ARC\\A.ARJ, kein Paßwort eingegeben, übersprungen", 1},
      {6, {Kind::NoJob, 0, ""}, "", 0},
  };
  for (const Case& c : cases) {
    // The summary line is in the DOS code page. It is converted first because the expected texts
    // are UTF-8, and "ü" or "ß" would differ in their bytes.
    EXPECT_EQ(text::Cp437ToUtf8(shell::RoutineSummaryLine(c.slot, c.outcome)), c.line);
    EXPECT_EQ(shell::RoutineExitCode(c.outcome), c.code) << c.line;
  }
}

}  // namespace
