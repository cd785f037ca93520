/*
 * Checks showing and saving whole text screens, kept one after another in a file as pages numbered
 * from 1. A page is 4000 bytes: 80 columns by 25 rows, two bytes a cell. Part of the tests reads
 * the package's TROVAM.GEN and looks for the titles, frames and free places its pages must have.
 * The others save the current cells to a private directory and show them again. The fixture starts
 * the headless screen before each test, and all results are read back from its cells.
 */
#include "config/screen_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/menu_test_dir.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"

using namespace text::literals;

namespace {

class ScreenPageTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::InitScreen(ui::BackendKind::Headless); }
  const std::string gen = TROVAM_PKG_DIR "/TROVAM.GEN";
};

TEST_F(ScreenPageTest, HelpPagesFileHoldsSevenPages) {
  EXPECT_EQ(std::filesystem::file_size(gen), 7u * config::kScreenPageBytes);
}

TEST_F(ScreenPageTest, RoutineMenuPageShowsItsCells) {
  // Set to a place of its own, so that the last two checks notice a page that moves the cursor.
  ui::GotoCell(5, 6);
  ASSERT_TRUE(config::ShowScreenPage(gen, 1));
  // ScreenText takes the row first and then the column, while ReadScreenAttr, ReadScreenChar and
  // PutText take the column first. The next line therefore looks at the first cell of this same
  // title.
  EXPECT_EQ(ui::ScreenText(2, 3, 20), "■■■ Routine-Menü ■■■"_dos);
  EXPECT_EQ(ui::ReadScreenAttr(3, 2), ui::MakeAttr(14, 1));
  EXPECT_EQ(ui::ReadScreenChar(1, 1), '\xC9');   // double frame
  EXPECT_EQ(ui::ReadScreenChar(80, 25), '\xBC');
  EXPECT_EQ(ui::ReadScreenAttr(1, 1), ui::MakeAttr(11, 1));
  // The places the routine menu writes to are free.
  for (int row = 7; row <= 14; ++row) EXPECT_EQ(ui::ScreenText(row, 20, 50), std::string(50, ' ')) << row;
  EXPECT_EQ(ui::ScreenText(22, 13, 5), "     ");
  EXPECT_EQ(ui::ScreenText(22, 53, 6), "      ");
  EXPECT_EQ(ui::ScreenText(22, 34, 10), "Ihre Wahl:");
  EXPECT_EQ(ui::ReadScreenAttr(13, 22), ui::MakeAttr(14, 1));
  EXPECT_EQ(ui::CursorCol(), 5);  // the cursor stays where it was
  EXPECT_EQ(ui::CursorRow(), 6);
}

TEST_F(ScreenPageTest, HelpPagesHaveTitlesInTheFrame) {
  // Page 1 is the routine menu, so the help starts at 2.
  for (int page = 2; page <= 7; ++page) {
    ASSERT_TRUE(config::ShowScreenPage(gen, page));
    EXPECT_NE(ui::ScreenText(2).find("■■■ Hilfe"_dos), std::string::npos) << page;
    EXPECT_EQ(ui::ReadScreenChar(1, 25), '\xC8') << page;
  }
}

TEST_F(ScreenPageTest, SettingsHelpPageTellsTheFieldsAndKeysOfTheDialog) {
  ASSERT_TRUE(config::ShowScreenPage(gen, 6));
  std::string page;
  // The line feed between rows keeps a search from matching text that runs over from one row into
  // the next.
  for (int row = 1; row <= 25; ++row) page += ui::ScreenText(row) + "\n";
  // The dialog's ten fields, among them the printer and ARJ's version and variable.
  for (const char* field : {"Verzeichnis für Archive", "Drucker-Schnittstelle", "Standardarchiv",
                            "Umgebungsvariable ARJ_SW", "Benutzte ARJ-Version"})
    EXPECT_NE(page.find(text::Utf8ToCp437(field)), std::string::npos) << field;
  // Its keys: F10 skips the remaining fields; it has no key for going back a field.
  EXPECT_NE(page.find("[F10]     alle übrigen Felder überspringen"_dos), std::string::npos);
  EXPECT_EQ(page.find("F2"), std::string::npos);
}

TEST_F(ScreenPageTest, SaveAndShowRoundTrip) {
  MenuTestDir dir;
  const std::string file = dir.File("DOSSCR.GEN");
  ui::ResetScreenCells();
  ui::PutText(1, 1, ui::MakeAttr(15, 4), "erste Seite");
  // The last cell of the screen, with a character and an attribute above 127, so that a page cut
  // short or a byte changed on the way would show.
  ui::PutText(80, 25, 0x9E, "\xFE");
  ASSERT_TRUE(config::SaveScreenPage(file));
  const ui::ScreenCells first = ui::Cells();
  ui::PutText(1, 1, ui::MakeAttr(2, 0), "zweite");
  // Saving to an existing file adds a page behind the first, hence 2 x 4000 bytes below.
  ASSERT_TRUE(config::SaveScreenPage(file));
  const ui::ScreenCells second = ui::Cells();
  EXPECT_EQ(std::filesystem::file_size(file), 8000u);

  ui::ResetScreenCells();
  ASSERT_TRUE(config::ShowScreenPage(file, 1));
  EXPECT_EQ(ui::Cells(), first);
  ASSERT_TRUE(config::ShowScreenPage(file, 2));
  EXPECT_EQ(ui::Cells(), second);

  // Nothing beyond the end, nothing for a missing file.
  EXPECT_FALSE(config::ShowScreenPage(file, 3));
  EXPECT_FALSE(config::ShowScreenPage(dir.File("FEHLT.GEN"), 1));
  // A failed call must leave the cells alone, so the second page is still there.
  EXPECT_EQ(ui::Cells(), second);
}

TEST_F(ScreenPageTest, TornLastPageIsOverwritten) {
  MenuTestDir dir;
  // One whole page and 500 bytes of a second. Saving has to start at 4000, the last page boundary;
  // adding at the end would give 8500 bytes and shift the page.
  const std::string file = dir.Write("DOSSCR.GEN", std::string(4500, 'x'));
  ui::ResetScreenCells();
  ASSERT_TRUE(config::SaveScreenPage(file));
  EXPECT_EQ(std::filesystem::file_size(file), 8000u);
  // Changes the cells first, so that the blanks found below can only come from the file.
  ui::PutText(1, 1, 7, "anders");
  ASSERT_TRUE(config::ShowScreenPage(file, 2));
  EXPECT_EQ(ui::ScreenText(1, 1, 6), "      ");
}

TEST_F(ScreenPageTest, UnwritableFileReportsFailure) {
  MenuTestDir dir;
  // Saving doesn't create a missing directory; it returns false.
  EXPECT_FALSE(config::SaveScreenPage(dir.File("fehlt/DOSSCR.GEN")));
}

}  // namespace
