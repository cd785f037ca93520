// Reading and writing the text of TROVAM.CNF.
#include <gtest/gtest.h>

#include <string>

#include "config/main_config.h"
#include "text/cp437.h"

namespace {

using config::SessionSettings;

// Lines joined with CR LF, converted from UTF-8 to CP437.
std::string CnfText(std::initializer_list<const char*> lines) {
  // Every line gets its CR LF, the last one too. The same helper builds the expected text of the
  // write test, so a written file must also end in CR LF.
  std::string text;
  for (const char* l : lines) text += text::Utf8ToCp437(l) + "\r\n";
  return text;
}

// Each call starts from fresh SessionSettings without SetMainConfigDefaults. A field that the text
// doesn't name therefore shows what the bare struct holds or what reading itself fills in.
SessionSettings Read(const std::string& text, config::ConfigReadReport* report = nullptr) {
  SessionSettings s;
  auto r = config::ApplyMainConfigText(text, s);
  if (report) *report = r;
  return s;
}

// Keywords match in any letter case, but the two switches treat their values differently: JA is
// accepted in any case, EIN in upper case alone. Blanks and tabs are stripped at both ends of the
// line before it is compared. The subdirectory value is kept as the ARJ switch text itself, with
// its leading blank.
TEST(ConfigSettingsRead, KeywordCaseValueCaseAndBlanks) {
  struct Case {
    const char* line;
    bool autoSave;
    const char* subdir;
  };
  const Case cases[] = {
      {"automatisches sichern=ja", true, ""},         // keyword and value in any case
      {"AUTOMATISCHES SICHERN=NEIN", false, ""},
      {"   AUTOMATISCHES SICHERN=JA   ", true, ""},   // leading and trailing blanks
      {"UNTERVERZEICHNISSE=EIN", false, " -r"},
      {"UNTERVERZEICHNISSE=ein", false, ""},           // the value must be upper case
      {"unterverzeichnisse=EIN", false, " -r"},
      {"UNTERVERZEICHNISSE=EINS", false, ""},          // four characters are compared
      {"\tAUTOMATISCHES SICHERN=JA\t", true, ""},       // an editor's tabs count as blanks
      {"\t UNTERVERZEICHNISSE=EIN \t", false, " -r"},
  };
  for (const Case& c : cases) {
    SessionSettings s = Read(CnfText({c.line}));
    EXPECT_EQ(s.AutoSave, c.autoSave) << c.line;
    EXPECT_EQ(s.SubdirSwitch, c.subdir) << c.line;
  }
  EXPECT_EQ(Read(CnfText({"\tSTQUELL=C:\\TEXTE\t"})).SourcePath, "C:\\TEXTE");
}

// JA turns the switch on, but NEIN doesn't turn it off. Reading over settings that already have
// AutoSave set leaves it set.
TEST(ConfigSettingsRead, NeinKeepsAutoSaveAlreadyOn) {
  SessionSettings s;
  s.AutoSave = true;
  config::ApplyMainConfigText(CnfText({"AUTOMATISCHES SICHERN=NEIN"}), s);
  EXPECT_TRUE(s.AutoSave);
}

TEST(ConfigSettingsRead, BlankBeforeEqualsMakesAComment) {
  SessionSettings s = Read(CnfText({"ARCHIVE =C:\\FALSCH", "  ARCHIVE=C:\\ARC", "EDITOR=c:\\Tools\\Ed.exe"}));
  EXPECT_EQ(s.ArchiveDir, "C:\\ARC");
  // Reading stores a path twice, in the working field and in its Configured twin. Both hold the
  // same text straight afterwards.
  EXPECT_EQ(s.ConfiguredArchiveDir, "C:\\ARC");
  EXPECT_EQ(s.EditorPath, "c:\\Tools\\Ed.exe");  // letter case of values is kept
  EXPECT_EQ(s.ConfiguredEditorPath, "c:\\Tools\\Ed.exe");
}

// The value is cut to three characters and not rounded, so 2.39 gives 2.3. An empty value falls
// back to 2.3. ArjVersion24 must agree with the string, because both are set from the same line.
TEST(ConfigSettingsRead, VersionIsCutAndNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"VERSION=2.40", "2.4"}, {"VERSION=2.39", "2.3"}, {"VERSION=2.4", "2.4"}, {"VERSION=", "2.3"}};
  for (const auto& [line, version] : cases) {
    SessionSettings s = Read(CnfText({line}));
    EXPECT_EQ(s.ArjVersion, version) << line;
    EXPECT_EQ(s.ArjVersion24, std::string(version) == "2.4") << line;
  }
}

// Port numbers count from zero: LPT1 and PRN are 0, lpt2 is 1. Any other name is a file or an
// unknown device and gets 255. A colon at the end is dropped and prn becomes PRN, while lpt2 keeps
// its lower case.
TEST(ConfigSettingsRead, PrinterPort) {
  struct Case {
    const char* line;
    const char* name;
    int port;
  };
  const Case cases[] = {
      {"DRUCKER=lpt2", "lpt2", 1},
      {"DRUCKER=LPT1:", "LPT1", 0},
      {"DRUCKER=prn", "PRN", 0},
      {"DRUCKER=C:\\DRUCK.TXT", "C:\\DRUCK.TXT", 255},
      {"DRUCKER=LPTX", "LPTX", 255},
      {"DRUCKER=", "LPT1", 0},       // no printer named: the first port, as without a file
      {"STARC=TEST", "LPT1", 0},     // no DRUCKER line at all
  };
  for (const Case& c : cases) {
    SessionSettings s = Read(CnfText({c.line}));
    EXPECT_EQ(s.PrinterName, c.name) << c.line;
    EXPECT_EQ(s.ConfiguredPrinterName, c.name) << c.line;
    EXPECT_EQ(s.PrinterPort, c.port) << c.line;
  }
}

// STARC stands before ARCHIVE in the second text and still gets the directory in front, so the two
// can't be joined while the STARC line is being read. The order of the lines doesn't matter.
TEST(ConfigSettingsRead, ArchiveNameJoinsTheArchiveDirectory) {
  EXPECT_EQ(Read(CnfText({"STARC=BACKUP"})).ArchiveName, "BACKUP");  // no ARCHIVE line: relative
  EXPECT_EQ(Read(CnfText({"STARC=BACKUP", "ARCHIVE=C:\\ARC"})).ArchiveName, "C:\\ARC\\BACKUP");
  EXPECT_EQ(Read(CnfText({"ARCHIVE=C:\\"})).ArchiveName, "");  // nothing to join
}

// With no STARC line, the last part of the old ArchiveName is kept and put behind the new
// directory: C:\OLD\NAMENLOS with D:\NEU becomes D:\NEU\NAMENLOS.
TEST(ConfigSettingsRead, ReReadWithoutStarcKeepsTheName) {
  SessionSettings s;
  s.ArchiveName = "C:\\OLD\\NAMENLOS";
  config::ApplyMainConfigText(CnfText({"ARCHIVE=D:\\NEU"}), s);
  EXPECT_EQ(s.ArchiveName, "D:\\NEU\\NAMENLOS");
}

TEST(ConfigSettingsRead, LongLineIsRefusedAndItsRestSkipped) {
  // 8 + 119 characters fill the 127 read; the rest holds what would be another keyword line.
  const std::string pattern(119, 'A');
  // STFILES= has 8 characters, so the read ends exactly before ARCHIVE=. If the reader went on
  // from there as if a new line began, C:\REST would become the archive directory.
  const std::string line = "STFILES=" + pattern + "ARCHIVE=C:\\REST";
  SessionSettings s;
  // Set beforehand, so that the check below can tell a refused value, which leaves the old one,
  // from an emptied field.
  s.FileSpec = "*.*";
  const config::ConfigReadReport report = config::ApplyMainConfigText(CnfText({line.c_str(), "SCANNER=X.EXE"}), s);
  EXPECT_EQ(s.FileSpec, "*.*");  // a cut file pattern would name other files
  EXPECT_EQ(report.RefusedLongLines, std::vector<std::string>{"STFILES"});
  EXPECT_EQ(s.ArchiveDir, "");
  EXPECT_EQ(s.ScannerPath, "X.EXE");  // the next line is read normally
  // A long line of a short field is cut as before.
  s = Read(CnfText({("VERSION=2.4" + std::string(130, '0')).c_str()}));
  // This line has 141 characters, more than one read takes, but only the first three of its value
  // are used. Cutting it loses nothing, so it isn't refused.
  EXPECT_EQ(s.ArjVersion, "2.4");
}

// The two lines are refused for different reasons. The directory line has only 93 characters, but
// its path of 83 is too long; the STFILES line has 138 and doesn't fit in one read. Both must come
// back whole, the first with its leading blanks, or saving would destroy what the user had typed.
TEST(ConfigSettingsWrite, RefusedLinesAreWrittenBackAsTheyStood) {
  const std::string longDir = "  ARCHIVE=C:\\" + std::string(80, 'D');
  const std::string longSpec = "STFILES=" + std::string(130, 'S');
  SessionSettings s;
  s.ArchiveDir = "C:\\ALT";
  const config::ConfigReadReport report =
      config::ApplyMainConfigText(CnfText({longDir.c_str(), longSpec.c_str(), "EDITOR=C:\\ED.EXE"}), s);
  ASSERT_EQ(report.KeptLines.size(), 2u);
  std::string text = config::FormatMainConfig(s, report.KeptLines);
  EXPECT_NE(text.find("\r\n" + longDir + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n" + longSpec + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nEDITOR=C:\\ED.EXE\r\n"), std::string::npos);
  // C:\ALT is the value in force because the file's own line was refused. Writing it would replace
  // the user's line with a value that never stood in the file.
  EXPECT_EQ(text.find("ARCHIVE=C:\\ALT"), std::string::npos);
  // A setting changed since reading is the user's new choice: it is written.
  s.ArchiveDir = "C:\\NEU";
  // The same kept lines are passed again. A kept line counts only as long as its setting still has
  // the value it had at reading; after a change the setting is written and the old line dropped.
  text = config::FormatMainConfig(s, report.KeptLines);
  EXPECT_NE(text.find("\r\nARCHIVE=C:\\NEU\r\n"), std::string::npos);
  EXPECT_EQ(text.find(longDir), std::string::npos);
}

// A CR inside a value would break its line in two, and a NUL can't be written as it is either. The
// names come in the order of the file, DRUCKER before STFILES, not in the order the fields were
// set.
TEST(ConfigSettingsWrite, ValuesThatCannotBeWrittenAsTheyAreAreNamed) {
  SessionSettings s;
  EXPECT_TRUE(config::UnwritableConfigFields(s).empty());
  s.FileSpec = "*.TXT\r*.DOC";
  // The length must be given, because without it the string would end at the NUL.
  s.PrinterName = std::string("LPT1\0X", 6);
  EXPECT_EQ(config::UnwritableConfigFields(s), (std::vector<std::string>{"DRUCKER", "STFILES"}));
}

// The whole line has 91 characters and fits in one read, so it is the path of 83 that is refused.
// That is reported in RefusedKeywords, apart from RefusedLongLines, and the old directory stays.
TEST(ConfigSettingsRead, OverlongPathIsRefusedNotCut) {
  const std::string longDir = "C:\\" + std::string(80, 'D');
  const std::string line = "ARCHIVE=" + longDir;
  config::ConfigReadReport report;
  SessionSettings s;
  s.ArchiveDir = "C:\\KEEP";
  report = config::ApplyMainConfigText(CnfText({line.c_str()}), s);
  EXPECT_EQ(s.ArchiveDir, "C:\\KEEP");
  // Must be an ASSERT: the next line reads element 0.
  ASSERT_EQ(report.RefusedKeywords.size(), 1u);
  EXPECT_EQ(report.RefusedKeywords[0], "ARCHIVE");
}

// A bare LF ends a line just as CR LF does. When a keyword is repeated, the last value stays.
// Blanks and letter case inside a value are kept, as in -jm -JT.
TEST(ConfigSettingsRead, LaterLineWinsAndLineFeedsAlone) {
  SessionSettings s = Read("ARCHIVE=C:\\A\nARCHIVE=C:\\B\nVARIABLE=-jm -JT\n");
  EXPECT_EQ(s.ArchiveDir, "C:\\B");
  EXPECT_EQ(s.ArjSwValue, "-jm -JT");
}

TEST(ConfigSettingsDefaults, WithoutAFile) {
  SessionSettings s;
  // ProgramDir and TempDir must be set before the call, because the archive directory, lister,
  // editor and work directory are built from them. The scanner is a bare file name without a
  // directory.
  s.ProgramDir = "C:\\TROVAM";
  s.TempDir = "C:\\TMP";
  config::SetMainConfigDefaults(s);
  EXPECT_EQ(s.ArchiveDir, "C:\\TROVAM");
  EXPECT_EQ(s.ListerPath, "C:\\TROVAM\\LIST.COM");
  EXPECT_EQ(s.EditorPath, "C:\\TROVAM\\KLEDIT.COM");
  EXPECT_EQ(s.ScannerPath, "SCAN.EXE");
  EXPECT_EQ(s.ArchiveName, "NAMENLOS");
  EXPECT_EQ(s.FileSpec, "*.*");
  EXPECT_EQ(s.PrinterName, "LPT1");
  EXPECT_EQ(s.WorkDir, "C:\\TMP");
  EXPECT_EQ(s.ArjVersion, "2.3");
  EXPECT_EQ(s.ConfiguredListerPath, "C:\\TROVAM\\LIST.COM");
  EXPECT_EQ(s.ConfiguredArchiveDir, "C:\\TROVAM");
}

TEST(ConfigSettingsWrite, TheFortyOneLinesByteForByte) {
  SessionSettings s;
  s.AutoSave = true;
  s.ArchiveDir = "C:\\ARCHIV";
  s.PrinterName = "LPT2";
  s.EditorPath = "C:\\TROVAM\\KLEDIT.COM";
  s.ListerPath = "C:\\TROVAM\\LIST.COM";
  s.ScannerPath = "SCAN.EXE";
  // Only the last part is written: C:\ARCHIV\SICHER gives STARC=SICHER. Reading joins it to the
  // ARCHIVE value again, as the check on the way back shows.
  s.ArchiveName = "C:\\ARCHIV\\SICHER";
  s.FileSpec = "*.DOC *.TXT";
  s.SourcePath = "C:\\TEXTE";
  s.SubdirSwitch = " -r";
  s.ArjSwValue = "-jm";
  s.ArjVersion = "2.4";
  const std::string expected = CnfText({
      "           ┌──────────────────────────────────────────────┐",
      "           │  Standardkonfigurationsdatei für TROVAM.EXE  │",
      "           └──────────────────────────────────────────────┘",
      "",
      "Aufbau:  Schlüsselwort=Parameter",
      "",
      "Sollen bei Programmende automatisch alle Einstellungen gespeichert werden?",
      "AUTOMATISCHES SICHERN=JA",
      "",
      "Pfad, in dem die Archive standardmäßig abgelegt werden sollen:",
      "ARCHIVE=C:\\ARCHIV",
      "",
      "Druckerschnittstelle (auch Dateinamen möglich):",
      "DRUCKER=LPT2",
      "",
      "Externer Texteditor:",
      "EDITOR=C:\\TROVAM\\KLEDIT.COM",
      "",
      "Listprogramm zur Anzeige von Dateien:",
      "LISTER=C:\\TROVAM\\LIST.COM",
      "",
      "Virenscanner (empfohlen: Scan von McAfee):",
      "SCANNER=SCAN.EXE",
      "",
      "Default-Archivname (ohne Extension):",
      "STARC=SICHER",
      "",
      "Default-Dateispezifikation (Wildcards erlaubt):",
      "STFILES=*.DOC *.TXT",
      "",
      "Quellpfad (s. Dokumentation):",
      "STQUELL=C:\\TEXTE",
      "",
      "Unterverzeichnisse bei Archivierungen berücksichtigen (Switch -r):",
      "UNTERVERZEICHNISSE=EIN",
      "",
      "Von ARJ zu benutzende Umgebungsvariable ARJ_SW:",
      "VARIABLE=-jm",
      "",
      "Benutzte ARJ-Version (2.30 = 2.3; 2.39/2.4x = 2.4):",
      "VERSION=2.4",
  });
  EXPECT_EQ(config::FormatMainConfig(s), expected);

  // What was written reads back to the same settings.
  SessionSettings back;
  // Some explaining lines hold an = sign too, such as the one that starts with Aufbau. Reading has
  // to pass over them, as no keyword stands before the sign.
  config::ApplyMainConfigText(expected, back);
  EXPECT_TRUE(back.AutoSave);
  EXPECT_EQ(back.ArchiveName, "C:\\ARCHIV\\SICHER");
  EXPECT_EQ(back.SubdirSwitch, " -r");
  EXPECT_EQ(back.ArjVersion, "2.4");
  // The port was never set in the settings that were written. It is worked out from DRUCKER=LPT2
  // at reading.
  EXPECT_EQ(back.PrinterPort, 1);
}

TEST(ConfigSettingsWrite, OverlongValuesAreNamed) {
  SessionSettings s;
  // 3 + 77 = 80 characters is one too many. Taking one off leaves 79, the longest source path that
  // is accepted.
  s.SourcePath = "C:\\" + std::string(77, 'Q');
  EXPECT_EQ(config::OverlongConfigFields(s), std::vector<std::string>{"STQUELL"});
  s.SourcePath.pop_back();
  EXPECT_TRUE(config::OverlongConfigFields(s).empty());
}

}  // namespace
