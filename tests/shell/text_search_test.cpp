// Text search in archives (5/4) with the real arj on the headless screen: the hits of a CR LF and
// an LF text one line of text a line in the lister, the context question, the missing archive,
// the refused quote, the selection directory, and no temporary file left behind.
#include "shell/text_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "arj_fixture.h"
#include "config/colours.h"
#include "dos/launcher.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/keys.h"

namespace {

using config::Session;
using namespace text::literals;

class TextSearchTest : public ArjDriveTest {
 protected:
  void SetUp() override {
    ArjDriveTest::SetUp();
    UseShellFields();
    MakeFile("c/src/dos.txt", "first line\r\nthe needle is here\r\nlast line\r\n");
    MakeFile("c/src/unix.txt", "alpha\nNEEDLE in unix\nomega\n");
    const std::string command = "cd " + Host("c/src") + " && arj a " + Host("c/arc/test.arj") + " dos.txt unix.txt >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The lister keeps what it was shown and where it ran.
    MakeFile("c/lister", "#!/bin/sh\ncp \"$1\" '" + Host("c/shown.txt") + "'\npwd >'" + Host("c/lister.pwd") + "'\n");
    ASSERT_EQ(chmod(Host("c/lister").c_str(), 0755), 0);
    Session.ListerPath = "C:\\LISTER.COM";
    Session.FileSpec = "*.*";
  }
  void TearDown() override {
    ui::SetKeyHook(nullptr);
    ArjDriveTest::TearDown();
  }
  static void Type(const std::string& text) {
    ui::HeadlessPushKeys(text);
    ui::HeadlessPushKey(ui::KeyEnter);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> lines;
    std::stringstream text(ReadFile(Host("c/shown.txt")));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  bool ShownHas(const std::string& line) const {
    const std::vector<std::string> lines = Shown();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  void ExpectNoTemporaryFiles() const {
    EXPECT_FALSE(Exists(Host("c/tmp/ARJSRCH.TMP")));
    EXPECT_FALSE(Exists(Host("c/tmp/ARJSRCH.TM2")));
  }
};

TEST_F(TextSearchTest, HitsWithContextStandOneTextLineALineInTheLister) {
  Session.SelectionDir = "C:\\SRC";
  std::vector<std::string> rows;
  ui::SetKeyHook([&](ui::Key&) {
    rows.push_back(ui::ScreenText(16, 3, 75));
    rows.push_back(ui::ScreenText(13));  // the box at row 11 has its text two rows lower
  });
  Type("needle");
  ui::HeadlessPushKey('j');
  shell::SearchInArchive();
  ASSERT_GE(rows.size(), 2u * 7);
  EXPECT_EQ(text::Strip(rows[0], text::StripMode::Both), "Geben Sie bitte den Suchstring ein :");
  EXPECT_NE(rows.back().find("  Kontext anzeigen ?  "), std::string::npos) << rows.back();

  for (const char* line : {"Searching dos.txt", "needle is here", "last line", "Found    1 occurrence(s) of NEEDLE",
                           "Searching unix.txt", "NEEDLE in unix", "omega"})
    EXPECT_TRUE(ShownHas(line)) << line << "\n" << ReadFile(Host("c/shown.txt"));
  EXPECT_EQ(ReadFile(Host("c/lister.pwd")), Host("c/src") + "\n");  // in the selection directory
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\");
  EXPECT_EQ(Session.SelectionDir, "");
  EXPECT_EQ(Session.SearchString, "needle");
  ExpectNoTemporaryFiles();
}

TEST_F(TextSearchTest, NoContextGivesTheCountsAndTheTextIsOfferedAgain) {
  Session.SearchString = "needle";
  std::string field;
  ui::SetKeyHook([&](ui::Key&) {
    if (field.empty()) field = ui::ScreenText(18, 5, 12);
  });
  ui::HeadlessPushKey(ui::KeyEnter);  // the text as offered
  ui::HeadlessPushKey('n');
  shell::SearchInArchive();
  EXPECT_EQ(field, "»» needle"_dos + std::string(3, '\xFA'));
  EXPECT_TRUE(ShownHas("Found    1 occurrence(s) of NEEDLE"));
  EXPECT_FALSE(ShownHas("last line"));
  ExpectNoTemporaryFiles();
}

TEST_F(TextSearchTest, AMissingArchiveAndAQuoteAreReportedAndNothingRuns) {
  Session.ArchiveName = "C:\\ARC\\FEHLT";
  std::vector<std::string> messages;
  ui::SetKeyHook([&](ui::Key&) { messages.push_back(ui::ScreenText(14)); });  // boxes at row 12
  Type("needle");
  ui::HeadlessPushKey('j');
  ui::HeadlessPushKey(ui::KeyEsc);  // the message
  shell::SearchInArchive();
  ASSERT_EQ(messages.size(), 9u);
  EXPECT_NE(messages.back().find("  Archiv existiert nicht !  "), std::string::npos) << messages.back();
  EXPECT_FALSE(Exists(Host("c/shown.txt")));

  messages.clear();
  Session.ArchiveName = "C:\\ARC\\TEST";
  Type("\"x");
  ui::HeadlessPushKey(ui::KeyEsc);  // the message, then the field again
  ui::HeadlessPushKey(ui::KeyEsc);  // which is left
  shell::SearchInArchive();
  ASSERT_EQ(messages.size(), 5u);
  EXPECT_NE(messages[3].find("  Der Suchstring darf kein Anführungszeichen enthalten !  "_dos), std::string::npos);
  EXPECT_FALSE(Exists(Host("c/shown.txt")));
  ExpectNoTemporaryFiles();
}

TEST_F(TextSearchTest, WithoutAListerArjShowsTheHitsItself) {
  Session.ListerPath = "C:\\FEHLT.COM";
  Type("needle");
  ui::HeadlessPushKey('j');
  ui::HeadlessPushKey(ui::KeyEnter);  // the pause after ARJ
  shell::SearchInArchive();
  EXPECT_TRUE(dos::LastRun.Started);
  EXPECT_EQ(dos::ChildExitCode(), 0);
  EXPECT_EQ(ui::HeadlessPendingInput(), 0);
  ExpectNoTemporaryFiles();
}

}  // namespace
