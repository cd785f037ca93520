// The installer's settings: taken over from the TROVAM.CNF of an earlier installation, and
// written as the 41 lines the shell reads.
#include <gtest/gtest.h>

#include <string>

#include "install/settings.h"
#include "text/cp437.h"

namespace {

using install::InstallSettings;

// Builds configuration text as it stands on disk: each UTF-8 literal is converted to CP437 and
// ended with CR LF, the line end that InstallConfigText writes too.
std::string CnfText(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* l : lines) text += text::Utf8ToCp437(l) + "\r\n";
  return text;
}

TEST(InstallSettings, OldConfigOverridesOnlyTheKeysItHas) {
  InstallSettings s;
  // Both fields are filled beforehand, but only STARC has a line below, so one must survive and
  // the other must be replaced.
  s.Lister = "C:\\TRVDIR\\LIST.COM";
  s.Starc = "TYPED";
  install::ReadOldConfigText(CnfText({"ARCHIVE=D:\\ARC", "DRUCKER=lpt2", "STARC=ALT", "VERSION=2.40",
                                      "UNTERVERZEICHNISSE=EIN", "automatisches sichern=ja", "VARIABLE="}),
                             "-jm", s);
  EXPECT_EQ(s.Archive, "D:\\ARC");
  EXPECT_EQ(s.Printer, "lpt2");
  EXPECT_EQ(s.Starc, "ALT");  // the name alone, not joined to the archive directory
  EXPECT_EQ(s.Version, "2.4");
  EXPECT_EQ(s.Subdirs, " -r");
  // The key was given in lower case and the value as "ja", so neither depends on the spelling
  // "AUTOMATISCHES SICHERN=" in capitals.
  EXPECT_TRUE(s.AutoSave);
  EXPECT_EQ(s.Variable, "-jm");                   // empty: the value of ARJ_SW
  EXPECT_EQ(s.Lister, "C:\\TRVDIR\\LIST.COM");    // no LISTER line: as typed before

  InstallSettings kept;
  kept.Starc = "TYPED";
  install::ReadOldConfigText(CnfText({"EDITOR=E.EXE"}), "", kept);
  EXPECT_EQ(kept.Starc, "TYPED");
  EXPECT_EQ(kept.Printer, "LPT1");
  EXPECT_EQ(kept.Version, "2.3");
}

TEST(InstallSettings, PrinterIsNormalisedAsTheShellReadsIt) {
  // A device name loses what follows it: "LPT3.DOC" becomes "LPT3" and "prn:" becomes "PRN". A
  // path to a file keeps its extension.
  const struct {
    const char* line;
    const char* printer;
  } cases[] = {{"DRUCKER=LPT3.DOC", "LPT3"}, {"DRUCKER=prn:", "PRN"}, {"DRUCKER=C:\\DRUCK.TXT", "C:\\DRUCK.TXT"}};
  for (const auto& c : cases) {
    InstallSettings s;
    install::ReadOldConfigText(CnfText({c.line}), "", s);
    EXPECT_EQ(s.Printer, c.printer) << c.line;
  }
}

TEST(InstallSettings, WrittenFileHasTheShellsFortyOneLines) {
  InstallSettings s;
  s.Archive = "C:\\ARC";
  s.Editor = "C:\\TRVDIR\\KLEDIT.COM";
  s.Lister = "C:\\TRVDIR\\LIST.COM";
  s.Scanner = "SCAN.EXE";
  s.Starc = "NAMENLOS";
  s.StFiles = "*.TXT";
  s.Version = "2.4";
  const std::string text = install::InstallConfigText(s);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    // This has to stop the test: with npos, end + 2 would wrap round to 1 and the loop would start
    // over near the beginning.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(text.substr(start, end - start));
    // Skips the two characters CR LF. After the last line start equals the size, so the closing
    // line end adds no empty line.
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[1], text::Utf8ToCp437("           │  Standardkonfigurationsdatei für TROVAM.EXE  │"));
  // The indexes count from zero, so this is the eighth line. AutoSave was not set above, and its
  // default is written out as NEIN.
  EXPECT_EQ(lines[7], "AUTOMATISCHES SICHERN=NEIN");
  EXPECT_EQ(lines[10], "ARCHIVE=C:\\ARC");
  EXPECT_EQ(lines[13], "DRUCKER=LPT1");
  EXPECT_EQ(lines[16], "EDITOR=C:\\TRVDIR\\KLEDIT.COM");
  EXPECT_EQ(lines[19], "LISTER=C:\\TRVDIR\\LIST.COM");
  EXPECT_EQ(lines[25], "STARC=NAMENLOS");
  EXPECT_EQ(lines[28], "STFILES=*.TXT");
  EXPECT_EQ(lines[34], "UNTERVERZEICHNISSE=AUS");
  EXPECT_EQ(lines[40], "VERSION=2.4");

  // What the installer writes, it reads back unchanged.
  InstallSettings again;
  install::ReadOldConfigText(text, "", again);
  // Comparing the whole text covers every line at once, including the comment lines that have no
  // field in the settings.
  EXPECT_EQ(install::InstallConfigText(again), text);
}

}  // namespace
