// Composed ARJ lines against the rows of the command table, and ARJ_SW taken apart.
#include <gtest/gtest.h>

#include "dos/environment.h"
#include "shell/arj_bridge.h"
#include "shell/arj_compose.h"
#include "shell/arj_switches.h"
#include "config/session.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

using namespace text::literals;
using config::Session;

// Composes ARJ command lines from a known global Session and compares them character for
// character, blanks included. Tests change single Session fields and then call the shell
// functions, which read those fields when called. SetUp therefore has to replace the whole
// Session, or a field changed by one test would leak into the next.
class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The derived fixture's tests open dialogs and read the screen, so a headless screen has to be
    // ready before they start.
    ui::InitScreen(ui::BackendKind::Headless);
    Session = config::SessionSettings{};
    Session.ArjPath = "C:\\ARJ\\ARJ.EXE";
    Session.ArchiveName = "C:\\ARC\\TEST";
    // "A01" is a continuation volume, which is why " -vva" turns up in many of the expected lines.
    Session.ArchiveExt = "A01";
    Session.FileSpec = "*.DOC *.TXT";
    // Some switches carry their own leading blank (" -gGeheim", " -jt", " -r") and others do not
    // ("-je", "-m2"). The composing functions add the blank only for the second kind, so a value
    // stored in the wrong form would give a doubled or missing blank.
    Session.PasswordSwitch = " -gGeheim";
    Session.SfxSwitch = "-je";
    Session.MethodSwitch = "-m2";
    Session.CrcSwitch = " -jt";
    Session.SubdirSwitch = " -r";
    Session.WorkDir = "C:\\TMP";
    Session.TempDir = "C:\\TMP";
  }
};

TEST_F(ComposeTest, LinesMatchTheCommandTable) {
  using namespace shell;
  EXPECT_EQ(ArjProgramBase(), "C:\\ARJ\\ARJ");
  // The letter command supplies the archive, the file pattern and most switches; RunArjLine puts
  // the program in front and the work directory at the end.
  EXPECT_EQ(RunArjLine(LetterCommandPart("u")),
            "C:\\ARJ\\ARJ.EXE u C:\\ARC\\TEST.A01 *.DOC *.TXT -gGeheim -je -vva -m2 -jt -r -wC:\\TMP");
  // The list file takes the place of the session's file pattern and stands last, behind -p. The
  // two blanks before "-jt" are part of the expected text.
  EXPECT_EQ(PickedEntriesLine("x", "C:\\TMP\\TROVAM.$$$"),
            "C:\\ARJ\\ARJ.EXE x C:\\ARC\\TEST.A01 -gGeheim -vva  -jt -wC:\\TMP -p !C:\\TMP\\TROVAM.$$$");
  EXPECT_EQ(ListLine("C:\\TMP\\TROVAM.TMP", false),
            "C:\\ARJ\\ARJ l C:\\ARC\\TEST.A01 *.DOC *.TXT -jt -vva -jyv -jyco -i >C:\\TMP\\TROVAM.TMP");
  // This stays set for the rest of the test. Together with the second argument true it adds "-jg1
  // -ja1" just before the redirection.
  Session.ArjVersion24 = true;
  EXPECT_EQ(ListLine("C:\\TMP\\TROVAM.TMP", true),
            "C:\\ARJ\\ARJ l C:\\ARC\\TEST.A01 *.DOC *.TXT -jt -vva -jyv -jyco -i -jg1 -ja1>C:\\TMP\\TROVAM.TMP");
  // The command parts come without program name and redirection, and here "-jp" stands where the
  // line for a file has the volume switches.
  EXPECT_EQ(ListCommandPart(false), "l C:\\ARC\\TEST.A01 *.DOC *.TXT -jp -jyco -i ");
  EXPECT_EQ(VerboseListLine("C:\\TMP\\TROVAM.TMP"),
            "C:\\ARJ\\ARJ -jt v C:\\ARC\\TEST.A01 *.DOC *.TXT -r -vva -jyv -jyco -i>C:\\TMP\\TROVAM.TMP");
  EXPECT_EQ(VerboseListCommandPart(), "v C:\\ARC\\TEST.A01 *.DOC *.TXT -r -jp -jyco -i");
  EXPECT_EQ(FreeParametersLine("l X.ARJ"), "C:\\ARJ\\ARJ.EXE l X.ARJ -gGeheim -wC:\\TMP -jt");
  // The second argument chooses between appending with ">>" and starting the output anew with ">",
  // as the PRN line below shows.
  EXPECT_EQ(PrintOutLine("C:\\TMP\\TROVAM.TMP", true),
            "C:\\ARJ\\ARJ p C:\\ARC\\TEST.A01 *.DOC *.TXT -jt -gGeheim -vva -jyv -jyco -i>>C:\\TMP\\TROVAM.TMP");
  EXPECT_EQ(PrintOutLine("PRN", false), "C:\\ARJ\\ARJ p C:\\ARC\\TEST.A01 *.DOC *.TXT -jt -gGeheim -vva -jyv -jyco -i>PRN");
  EXPECT_EQ(ShowPickedCommandPart(), "s C:\\ARC\\TEST.A01 -gGeheim *.DOC *.TXT");
  EXPECT_EQ(ShowFilesCommandPart(), "s C:\\ARC\\TEST.A01 *.DOC *.TXT -gGeheim -i");
  // A routine job: its own subdirectory and self-extracting switches, the session's method and CRC test.
  Session.RoutineSubdirSwitch = " -r";
  // Differs from the session's "-je" on purpose, so the line shows which of the two was used.
  Session.RoutineSfxSwitch = "-je1";
  EXPECT_EQ(RoutineLine("C:\\ARC\\TEXTE.ARJ", "C:\\TEXT\\*.DOC -x*.BAK"),
            "C:\\ARJ\\ARJ.EXE u C:\\ARC\\TEXTE.ARJ C:\\TEXT\\*.DOC -x*.BAK -jyco -wC:\\TMP -r -jt -gGeheim -m2 -je1");
  // Without these two, "-r" vanishes together with its blank, but the blank in front of the
  // self-extracting switch stays, so the next expected line ends in a blank.
  Session.RoutineSubdirSwitch.clear();
  Session.RoutineSfxSwitch.clear();
  EXPECT_EQ(RoutineLine("C:\\ARC\\MEIN ARCHIV.ARJ", "*.*"),
            "C:\\ARJ\\ARJ.EXE u \"C:\\ARC\\MEIN ARCHIV.ARJ\" *.* -jyco -wC:\\TMP -jt -gGeheim -m2 ");
  // The archive comes from the argument, not from the session. TEST.ARJ therefore gets no "-vva",
  // although the session's extension is still A01.
  EXPECT_EQ(EnumeratorListingLine("C:\\ARC\\TEST.ARJ", "C:\\TMP\\ZKCFI.$$$"),
            "C:\\ARJ\\ARJ l -i -jyyr -ja1 -hs C:\\ARC\\TEST.ARJ >C:\\TMP\\ZKCFI.$$$");
}

TEST_F(ComposeTest, PickedMembersAreMatchedWithTheirPaths) {
  using namespace shell;
  Session.ArchiveExt = "ARJ";
  Session.SelFilePath = "C:\\TMP\\TROVAM.SEL";
  // "-p" depends on two things: FileSpec must name the selection file, and SelectionOfMembers must
  // be set. The steps below change one at a time.
  Session.FileSpec = "!C:\\TMP\\TROVAM.SEL";
  Session.PasswordSwitch = "";
  // Names selected in a directory: matched in any directory, as DOS ARJ does.
  EXPECT_EQ(LetterCommandPart("d"), "d C:\\ARC\\TEST.ARJ !C:\\TMP\\TROVAM.SEL");
  Session.SelectionOfMembers = true;
  EXPECT_EQ(LetterCommandPart("d"), "d C:\\ARC\\TEST.ARJ !C:\\TMP\\TROVAM.SEL -p");
  EXPECT_EQ(ListLine("C:\\TMP\\TROVAM.TMP", false),
            "C:\\ARJ\\ARJ l C:\\ARC\\TEST.ARJ !C:\\TMP\\TROVAM.SEL -p -jt -jyco -i >C:\\TMP\\TROVAM.TMP");
  EXPECT_EQ(ShowPickedCommandPart(), "s C:\\ARC\\TEST.ARJ !C:\\TMP\\TROVAM.SEL -p");
  Session.FileSpec = "*.TXT";  // another file pattern: no -p
  EXPECT_EQ(LetterCommandPart("x"), "x C:\\ARC\\TEST.ARJ *.TXT");
}

TEST_F(ComposeTest, MaintenanceAndScanLinesMatchTheCommandTable) {
  using namespace shell;
  // The lines are composed while the array is built, so they all see the Session as SetUp left it.
  // Pieces that are empty may still leave double blanks, as in "-e-  -gGeheim". A path with a
  // blank is quoted together with its switch: "-zC:\MEIN KOMM.TXT" becomes one word.
  const std::pair<std::string, std::string> rows[] = {
      {MergeLine("C:\\TMP\\TROVAM.SAJ"), "C:\\ARJ\\ARJ.EXE j C:\\ARC\\TEST.A01 !C:\\TMP\\TROVAM.SAJ -jt -gGeheim"},
      {RepairExtractLine(), "C:\\ARJ\\ARJ.EXE x C:\\ARC\\TEST.A01 -jr -e-  -gGeheim -vva  -jt"},
      // Rebuilt into a new file, never by moving the files into the damaged archive's name.
      {RepairRebuildLine("C:\\ARC\\TEST.$$0"), "C:\\ARJ\\ARJ.EXE a -r C:\\ARC\\TEST.$$0 -e- -wC:\\TMP -gGeheim  -jt"},
      {TestLine("C:\\ARC\\TEST.$$0"), "C:\\ARJ\\ARJ.EXE t C:\\ARC\\TEST.$$0 -gGeheim"},
      {FileCommentsCommandPart(), "c C:\\ARC\\TEST.A01 *.DOC *.TXT"},
      {CommentFromFileCommandPart("NUL"), "c C:\\ARC\\TEST.A01 -zNUL -jyco -i"},
      {CommentFromFileCommandPart("C:\\MEIN KOMM.TXT"), "c C:\\ARC\\TEST.A01 \"-zC:\\MEIN KOMM.TXT\" -jyco -i"},
      {TypedCommentCommandPart(), "c C:\\ARC\\TEST.A01 -z -jyco -i"},
      {CommentToFileLine(), "C:\\ARJ\\ARJ e C:\\ARC\\TEST.A01 ... -z! -!@ -ja1 -y -i>NUL"},
      {ToSfxCommandPart("-je", "C:\\ARC\\TEST.$$0"), "y -s1 -je C:\\ARC\\TEST.$$0 -y"},
      {ToPlainLine("C:\\ARC\\TEST.$$0", "C:\\ARC\\TEST.EXE"),
       "C:\\ARJ\\ARJ.EXE j -s1 C:\\ARC\\TEST.$$0 C:\\ARC\\TEST.EXE -jt"},
      {BackupFlagLine(""), "C:\\ARJ\\ARJ.EXE y C:\\ARC\\TEST.A01 -jb -wC:\\TMP -jt"},
      {BackupFlagLine("1"), "C:\\ARJ\\ARJ.EXE y C:\\ARC\\TEST.A01 -jb1 -wC:\\TMP -jt"},
      {BackupMarkLine(" -jb -jb3"), "C:\\ARJ\\ARJ.EXE y C:\\ARC\\TEST.A01 *.DOC *.TXT -jb -jb3 -wC:\\TMP -jt"},
      {BackupMarkLine(" -jb2"), "C:\\ARJ\\ARJ.EXE y C:\\ARC\\TEST.A01 *.DOC *.TXT -jb2 -wC:\\TMP -jt"},
      {DeleteBackupCopiesLine(), "C:\\ARJ\\ARJ.EXE k C:\\ARC\\TEST.A01 *.DOC *.TXT -vva -y -jyco -wC:\\TMP"},
      {ExtractBackupFilesLine(), "C:\\ARJ\\ARJ.EXE x C:\\ARC\\TEST.A01 *.DOC *.TXT -gGeheim -vva -jg1 -q -jv"},
      {VirusCheckLine(), "C:\\ARJ\\ARJ.EXE x C:\\ARC\\TEST.A01 -gGeheim -vva -e-  -jt"},
  };
  for (const auto& [composed, expected] : rows) EXPECT_EQ(composed, expected);
}

TEST_F(ComposeTest, TextSearchLinesCarryTheTextInOneQuotedSwitch) {
  using namespace shell;
  // Holds a blank, characters with a meaning for a shell and a byte beyond ASCII; all of them must
  // arrive unchanged inside the quotes.
  Session.SearchString = "a b;$|\x84";
  // The second argument lands between "-jq+" and the next hyphen: '2' gives "-jq+2-" and '0',
  // further down, gives "-jq+0-".
  EXPECT_EQ(SearchLine("C:\\TMP\\ARJSRCH.TMP", '2'),
            "C:\\ARJ\\ARJ w C:\\ARC\\TEST.A01 *.DOC *.TXT -jt -gGeheim -vva -jyv -jv -jyy- \"-jq+2-a b;$|\x84\">"
            "C:\\TMP\\ARJSRCH.TMP");
  EXPECT_EQ(SearchCommandPart('0'),
            "w C:\\ARC\\TEST.A01 *.DOC *.TXT -gGeheim -i -jyco -wC:\\TMP \"-jq+0-a b;$|\x84\"");
}

TEST_F(ComposeTest, EmptyPiecesKeepTheirBlanks) {
  Session.ArchiveExt = "ARJ";
  Session.SfxSwitch = Session.MethodSwitch = Session.CrcSwitch = Session.SubdirSwitch = Session.WorkDir = "";
  Session.PasswordSwitch = "";
  // The three blanks before "-w" belong to the self-extracting switch, the method and the work
  // directory. "-w" is written even when no directory is set.
  EXPECT_EQ(shell::RunArjLine(shell::LetterCommandPart("t")), "C:\\ARJ\\ARJ.EXE t C:\\ARC\\TEST.ARJ *.DOC *.TXT   -w");
}

TEST_F(ComposeTest, VolumeSwitchOnlyForContinuationVolumes) {
  // A volume extension is a letter or digit followed by two digits, in either letter case. "AB1"
  // fails at its second character, and an empty extension must be accepted without a switch.
  const struct { const char* ext; const char* expected; } cases[] = {
      {"A01", " -vva"}, {"001", " -vva"}, {"a02", " -vva"}, {"ARJ", ""}, {"EXE", ""}, {"AB1", ""}, {"", ""}};
  for (const auto& c : cases) {
    Session.ArchiveExt = c.ext;
    EXPECT_EQ(shell::VolumeSwitch(), c.expected) << c.ext;
  }
}

TEST_F(ComposeTest, ArchiveNameWithBlanksStaysOneWord) {
  // The blanks are what call for the quotes; the semicolon and the "$(id)" are passed through as
  // they stand.
  Session.ArchiveName = "C:\\ARC\\a;touch PWNED $(id)";
  Session.ArchiveExt = "ARJ";
  EXPECT_EQ(shell::ArchiveWord(), "\"C:\\ARC\\a;touch PWNED $(id).ARJ\"");
}

TEST_F(ComposeTest, ArchiveNameNeverReadsAsASwitchOrAListFile) {
  Session.ArchiveExt = "ARJ";
  // A name starting with "-" or "!" gets ".\" in front, so that ARJ takes it as a file. With a
  // directory before it the name no longer starts the word, so "C:\ARC\-Y" stays as it is. The
  // prefix goes inside the quotes when both are needed.
  const struct { const char* name; const char* word; } cases[] = {
      {"-Y", ".\\-Y.ARJ"}, {"!LISTE", ".\\!LISTE.ARJ"}, {"-D X", "\".\\-D X.ARJ\""}, {"C:\\ARC\\-Y", "C:\\ARC\\-Y.ARJ"}};
  for (const auto& c : cases) {
    Session.ArchiveName = c.name;
    EXPECT_EQ(shell::ArchiveWord(), c.word) << c.name;
  }
  EXPECT_EQ(shell::EnumeratorListingLine("-Y.ARJ", "C:\\TMP\\ZKCFI.$$$"),
            "C:\\ARJ\\ARJ l -i -jyyr -ja1 -hs .\\-Y.ARJ >C:\\TMP\\ZKCFI.$$$");
}

TEST(ArjPatterns, ExactNamesInListFilesMatchOnlyThemselves) {
  // Each "*", "?" and "[" is put in brackets as a set of one character. A "]" without an open set
  // stands for itself and stays.
  EXPECT_EQ(shell::ArjExactListLine("a*b?[c].txt"), "a[*]b[?][[]c].txt");
  EXPECT_EQ(shell::ArjExactListLine("-d"), "-d");  // list lines are never switches
  // A member by its stored name: with -p ARJ takes the directory as it stands, the name as a pattern.
  EXPECT_EQ(shell::ArjMemberListLine("[x]/Sub\\a*[1].txt"), "[x]/Sub/a[*][[]1].txt");
}

TEST_F(ComposeTest, PasswordsAreMaskedForTheScreen) {
  // The mask has a fixed length, so it does not give away how long the password is.
  EXPECT_EQ(shell::MaskPassword("ARJ.EXE a X.ARJ *.* -gGeheim -je -wC:\\TMP"), "ARJ.EXE a X.ARJ *.* -g*** -je -wC:\\TMP");
  // A quoted password is masked up to its closing quote, and "-G" counts like "-g". Stopping at
  // the first blank would leave "Worte" on the screen.
  EXPECT_EQ(shell::MaskPassword("A -G\"zwei Worte\" -r"), "A -G*** -r");
  // "-jg1" only contains a g and is no password switch; a bare "-g" has nothing to hide.
  EXPECT_EQ(shell::MaskPassword("A -jg1 -g"), "A -jg1 -g");
}

TEST(ArjPatterns, DosPatternsKeepTheirMeaning) {
  // DOS ignores letter case, so each letter becomes a set such as [dD]. In DOS "*.*" also matches
  // names without an extension, hence the single "*", and "BRIEF.*" needs two patterns, one for
  // BRIEF alone and one for BRIEF with an extension.
  const struct { const char* dos; std::vector<std::string> arj; } cases[] = {
      {"*.*", {"*"}},
      {"*.DOC", {"*.[dD][oO][cC]"}},
      {"BRIEF.*", {"[bB][rR][iI][eE][fF]", "[bB][rR][iI][eE][fF].*"}},
      {"A?1.TXT", {"[aA]?1.[tT][xX][tT]"}},
      {"*", {"*"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::ArjPatternsOf(c.dos), c.arj) << c.dos;
}

TEST(ArjPatterns, OnlyArjItselfIsTranslated) {
  EXPECT_TRUE(shell::IsArjProgram("Z:\\USR\\BIN\\ARJ.COM"));
  EXPECT_TRUE(shell::IsArjProgram("ARJ.EXE"));
  // The program's whole base name has to be ARJ; starting with these letters is not enough.
  EXPECT_FALSE(shell::IsArjProgram("Z:\\USR\\BIN\\ARJSRCH.EXE"));
  std::vector<std::string> words;
  EXPECT_FALSE(shell::TranslateArjWord("C:\\LIST.COM", "*.*", 1, words));
}

// Starts from the ComposeTest session but clears most of the switches, so that a value found after
// ApplyArjSw comes from ARJ_SW. It also sets up a small environment of its own, into which the
// remaining switches are published.
class ArjSwTest : public ComposeTest {
 protected:
  void SetUp() override {
    ComposeTest::SetUp();
    dos::MakeEnvironmentCopyFrom({"PATH=C:\\"}, 1024);
    Session.ArchiveExt = "ARJ";
    Session.SfxSwitch = Session.CrcSwitch = Session.SubdirSwitch = "";
    Session.MethodSwitch = "-m3";
  }
};

TEST_F(ArjSwTest, SwitchesAreTakenOutAndPublished) {
  Session.ArjSwValue = "-jm1 -jt -r -je1 -gGeheim";
  shell::ApplyArjSw();
  EXPECT_EQ(Session.MethodSwitch, "-jm1");
  EXPECT_EQ(Session.CrcSwitch, " -jt");
  EXPECT_EQ(Session.SubdirSwitch, " -r");
  EXPECT_EQ(Session.SfxSwitch, "-je1");
  // "-je1" makes the archive self-extracting: the extension changes to EXE and the former "ARJ" is
  // kept in PlainExt for the way back.
  EXPECT_EQ(Session.ArchiveExt, "EXE");
  EXPECT_EQ(Session.PlainExt, "ARJ");
  EXPECT_TRUE(Session.PasswordMode);
  EXPECT_EQ(Session.WorkDir, "C:\\TMP");  // no -w: the temporary directory
  // The password keeps its letter case: ARJ compares it exactly.
  EXPECT_EQ(Session.ArjSwValue, "-jm1 -je1 -gGeheim");
  EXPECT_EQ(dos::GetEnvVar("ARJ_SW"), "-jm1 -je1 -gGeheim");
}

TEST_F(ArjSwTest, MissingSwitchesLeaveOrResetTheirSettings) {
  Session.SubdirSwitch = " -r";
  Session.CrcSwitch = " -jt";
  Session.ArchiveExt = "EXE";
  // Not the usual ARJ, so the check below proves that the extension is taken from PlainExt.
  Session.PlainExt = "LZH";
  // A "-w" without a path clears the work directory, whereas leaving "-w" out altogether selects
  // the temporary directory.
  Session.ArjSwValue = "-m4 -w";
  shell::ApplyArjSw();
  EXPECT_EQ(Session.MethodSwitch, "-m4");
  EXPECT_EQ(Session.CrcSwitch, "");       // recomputed
  EXPECT_EQ(Session.SubdirSwitch, " -r"); // untouched
  EXPECT_EQ(Session.ArchiveExt, "LZH");   // no self-extracting switch anywhere
  EXPECT_EQ(Session.WorkDir, "");
  EXPECT_FALSE(Session.PasswordMode);
  Session.ArjSwValue = "-y";
  shell::ApplyArjSw();
  EXPECT_EQ(Session.MethodSwitch, "-m4");  // as the status screen last set it
}

TEST_F(ArjSwTest, WorkDirectoryRunsToTheNextBlank) {
  Session.ArjSwValue = "-wD:\\ARBEIT -y";
  shell::ApplyArjSw();
  EXPECT_EQ(Session.WorkDir, "D:\\ARBEIT");
  // The work directory ends the line, and "-wD:\ARBEIT" has 11 characters, so the comparison takes
  // just the tail.
  EXPECT_EQ(shell::RunArjLine("t X").substr(shell::RunArjLine("t X").size() - 11), "-wD:\\ARBEIT");
}

TEST_F(ArjSwTest, FullEnvironmentIsReportedAndSettingsKept) {
  // "PATH=C:\" already uses 8 of the 16, which leaves too little for "ARJ_SW=" and its value. The
  // switches must still reach the session, while the variable stays unset.
  dos::MakeEnvironmentCopyFrom({"PATH=C:\\"}, 16);
  Session.ArjSwValue = "-jt -m2 -a1 -hbsh -jyco -i -e";
  shell::ApplyArjSw();  // the box is answered by the headless script's Esc
  EXPECT_EQ(Session.CrcSwitch, " -jt");
  EXPECT_EQ(Session.MethodSwitch, "-m2");
  EXPECT_EQ(dos::GetEnvVar("ARJ_SW"), "");
}

TEST_F(ArjSwTest, DialogAppliesOnlyAConfirmedValue) {
  std::string title;
  // The title can only be read while the dialog is open, so the hook takes it at the first key;
  // later calls leave it alone.
  ui::SetKeyHook([&](ui::Key&) {
    if (title.empty()) title = ui::ScreenText(15, 4, 32);
  });
  Session.ArjSwValue = "-m3";
  ui::HeadlessPushKeys("-jt -m4\r");
  shell::EditArjSw();
  EXPECT_EQ(title, " Eingabe der Variablen ARJ_SW » "_dos);
  EXPECT_EQ(Session.CrcSwitch, " -jt");
  EXPECT_EQ(Session.MethodSwitch, "-m4");
  // "-jt" has moved into CrcSwitch and is no longer part of the published value.
  EXPECT_EQ(dos::GetEnvVar("ARJ_SW"), "-m4");

  // F10 leaves the dialog without confirming, so the typed "-m2" must change neither the variable
  // nor the method.
  ui::HeadlessPushKeys("-m2");
  ui::HeadlessPushKey(ui::KeyF10, true);
  shell::EditArjSw();
  // The hook refers to the local title and must be gone before this test returns.
  ui::SetKeyHook(nullptr);
  EXPECT_EQ(Session.ArjSwValue, "-m4");
  EXPECT_EQ(Session.MethodSwitch, "-m4");
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

}  // namespace

namespace {

// The backup's "a": the reserve in a volume switch of its own (ARJ 3.10 drops an "r" behind the
// size), " -hi" for ARJ 2.4, an index path with blanks kept one word; the restore's "x -vv".
TEST_F(ComposeTest, BackupAndRestoreLines) {
  shell::BackupCommand c;
  // Set directly behind "-vv" and before the size, giving "-vvw362496".
  c.WholeFiles = "w";
  c.VolumeSize = "362496";
  c.Reserve = "r396762";
  c.FirstVolume = "A:BACKUP_C.000";
  c.FileSpec = "C:\\*.*";
  c.ArchiveBits = " -b2";
  c.IndexFile = "C:\\PKG\\BACKUP_C.INX";
  Session.PasswordSwitch.clear();
  EXPECT_EQ(shell::BackupCommandPart(c), "a -vvw362496 -vr396762 A:BACKUP_C.000 C:\\*.* -b2 -jiC:\\PKG\\BACKUP_C.INX -e-");
  // The current archive, a volume (TEST.A01), lends the backup no volume switch of its own: a
  // second "-vva" would replace the volume size by ARJ's guess of the free space.
  EXPECT_EQ(shell::RunArjLine(shell::BackupCommandPart(c)).find(" -vva"), std::string::npos);
  Session.ArjVersion24 = true;
  Session.PasswordSwitch = " -gGeheim";
  // With both empty, the first switch shrinks to "-vv362496" and the separate "-v" for the reserve
  // disappears completely.
  c.WholeFiles.clear();
  c.Reserve.clear();
  c.FirstVolume = "D:\\MY BACKUP\\NAME.007";
  c.FileSpec = "!C:\\TMP\\BACKUP.LST";
  c.ArchiveBits = " -b1";
  // The quotes have to enclose the switch as well, giving "-jiC:\MY PKG\NAME.INX" as one word.
  c.IndexFile = "C:\\MY PKG\\NAME.INX";
  EXPECT_EQ(shell::BackupCommandPart(c),
            "a -vv362496 \"D:\\MY BACKUP\\NAME.007\" !C:\\TMP\\BACKUP.LST -b1 \"-jiC:\\MY PKG\\NAME.INX\" -hi -gGeheim -e-");

  Session.FileSpec = "*.*";
  Session.CrcSwitch = " -jt";
  // The options are handed over with their trailing blank, and the line has a single blank before
  // the volume name. "-vv" stands here in place of the "-vva" that the session's A01 would
  // otherwise bring.
  EXPECT_EQ(shell::RestoreLine("-u- -f- -n- -jyco ", "A:BACKUP_C.000"),
            "C:\\ARJ\\ARJ.EXE x -vv -u- -f- -n- -jyco A:BACKUP_C.000 -je *.* -jt -gGeheim -e-");
}

}  // namespace
