// The file list window on a real directory tree, driven headless: cells at exact positions.
#include <gtest/gtest.h>

#include <vector>

#include "dos/dos_fixture.h"
#include "dos/paths.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace {

// A marker key the window ignores: when it is read, the screen is kept for the test.
constexpr ui::Key kSnapshot = ui::KeyF11;

class FileListWindowTest : public DosDrivesTest {
 protected:
  void SetUp() override {
    DosDrivesTest::SetUp();
    MakeDir("c/SUB");
    MakeDir("c/AAA");
    MakeFile("c/ALPHA.TXT", std::string(300, 'a'));
    MakeFile("c/BETA.DOC", std::string(10, 'b'));
    MakeFile("c/ZED.TXT", std::string(5000, 'z'));
    MakeFile("c/SUB/INNER.TXT", "inner");
    ui::InitScreen(ui::BackendKind::Headless);
    ui::ResetInputSettings();
    ui::FileWindowSettings = ui::BuiltInFileWindowSettings(true);
    ui::FileWindowDefaults = ui::FileWindowSettings;
    ui::SetKeyHook([this](ui::Key& key) {
      if (key == kSnapshot) snapshots_.push_back(ui::Cells());
    });
  }
  void TearDown() override {
    ui::SetKeyHook({});
    DosDrivesTest::TearDown();
  }

  static void Ext(ui::Key k) { ui::HeadlessPushKey(k, true); }
  static void Plain(ui::Key k) { ui::HeadlessPushKey(k, false); }
  static void Snap() { Ext(kSnapshot); }

  // Text of a snapshot row, columns col..col+len-1.
  std::string Text(std::size_t shot, int row, int col, int len) const {
    std::string out;
    for (int c = col; c < col + len; ++c) out += static_cast<char>(snapshots_.at(shot)[(row - 1) * 80 + (c - 1)].ch);
    return out;
  }
  unsigned char Attr(std::size_t shot, int row, int col) const {
    return snapshots_.at(shot)[(row - 1) * 80 + (col - 1)].attr;
  }

  std::vector<ui::ScreenCells> snapshots_;
};

// Detailed view: window columns 13..67, rows 5..19, separator 10, list rows 11..18.
constexpr int kEntryCol = 15;  // first character of an entry's name

TEST_F(FileListWindowTest, OpensWithDirectoriesFirstAndTheStatusArea) {
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  const std::string name = ui::SelectFile("*.*", code);
  EXPECT_EQ(code, ui::kFileEsc);
  EXPECT_EQ(name, "");
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(Text(0, 5, 13, 1), "\xDA");  // frame corner
  EXPECT_EQ(Text(0, 10, 13, 1), "\xC3");  // separator joint
  EXPECT_EQ(Text(0, 7, 15, 6), "C:\\*.*");
  EXPECT_EQ(Text(0, 8, 15, 20), "Passende Dateien:  3");  // the number at left + 21
  EXPECT_EQ(Text(0, 8, 49, 19), "Bytes total: 5310 \xB3");  // ending at right - 2
  // DOS order: the directories, then the files.
  EXPECT_EQ(Text(0, 11, kEntryCol, 20), "AAA            <DIR>");
  EXPECT_EQ(Text(0, 12, kEntryCol, 12), "SUB         ");
  EXPECT_EQ(Text(0, 13, kEntryCol, 20), "ALPHA.TXT        300");
  EXPECT_EQ(Text(0, 15, kEntryCol, 20), "ZED.TXT         5000");
  EXPECT_EQ(Attr(0, 11, kEntryCol), ui::MakeAttr(0, 3));   // the bar
  EXPECT_EQ(Attr(0, 12, kEntryCol), ui::MakeAttr(14, 0));  // a directory
  EXPECT_EQ(Attr(0, 13, kEntryCol), ui::MakeAttr(15, 0));  // a file
}

TEST_F(FileListWindowTest, WalksIntoADirectoryAndBackThenChoosesAFile) {
  Ext(ui::KeyDown);
  Plain(ui::KeyEnter);  // into SUB
  Snap();
  Plain(ui::KeyEnter);  // ".." back to the root
  Snap();
  Ext(ui::KeyDown);
  Ext(ui::KeyDown);
  Plain(ui::KeyEnter);  // ALPHA.TXT
  int code = -1;
  const std::string name = ui::SelectFile("C:\\*.*", code);
  EXPECT_EQ(code, ui::kFileChosen);
  EXPECT_EQ(name, "C:\\ALPHA.TXT");
  ASSERT_EQ(snapshots_.size(), 2u);
  EXPECT_EQ(Text(0, 7, 15, 10), "C:\\SUB\\*.*");
  EXPECT_EQ(Text(0, 11, kEntryCol, 20), "..             <DIR>");
  EXPECT_EQ(Text(0, 12, kEntryCol, 9), "INNER.TXT");
  EXPECT_EQ(Text(0, 8, 15, 20), "Passende Dateien:  1");
  EXPECT_EQ(Text(1, 7, 15, 6), "C:\\*.*");
  EXPECT_EQ(Text(1, 11, kEntryCol, 3), "AAA");
}

TEST_F(FileListWindowTest, SortsByNameAndSizeAndReverses) {
  Ext(ui::KeyAltN);
  Snap();
  Ext(ui::KeyAltG);
  Snap();
  Ext(ui::KeyAltO);
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ASSERT_EQ(snapshots_.size(), 3u);
  const char* byName[] = {"AAA", "ALP", "BET", "SUB", "ZED"};
  const char* bySize[] = {"AAA", "SUB", "BET", "ALP", "ZED"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Text(0, 11 + i, kEntryCol, 3), byName[i]) << i;
    EXPECT_EQ(Text(1, 11 + i, kEntryCol, 3), bySize[i]) << i;
    EXPECT_EQ(Text(2, 11 + i, kEntryCol, 3), bySize[4 - i]) << i;  // largest first
  }
  EXPECT_EQ(Attr(2, 11, kEntryCol), ui::MakeAttr(0, 3));  // entry 1 is current again
}

TEST_F(FileListWindowTest, ZoomsToRow23AndBack) {
  Ext(ui::KeyAltV);
  Snap();
  Ext(ui::KeyAltV);
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ASSERT_EQ(snapshots_.size(), 2u);
  EXPECT_EQ(Text(0, 23, 13, 1), "\xC0");  // bottom frame on row 23
  EXPECT_EQ(Text(0, 19, 13, 1), "\xB3");
  EXPECT_EQ(Text(1, 19, 13, 1), "\xC0");  // back on row 19
  EXPECT_EQ(Text(1, 23, 13, 1), " ");     // the screen under the window is back
}

TEST_F(FileListWindowTest, GridViewAndDirResult) {
  ui::FileWindowSettings.DirResult = true;
  ui::FileWindowSettings.DetailView = false;
  Snap();
  Ext(ui::KeyRight);
  Plain(ui::KeyEnter);  // SUB, returned instead of entered
  int code = -1;
  const std::string name = ui::SelectFile("*.*", code);
  EXPECT_EQ(code, ui::kFileChosen);
  EXPECT_EQ(name, "C:\\SUB");
  // Grid: width 71 from column 4; five entries of 14 columns on row 11.
  EXPECT_EQ(Text(0, 5, 4, 1), "\xDA");
  EXPECT_EQ(Text(0, 11, 6, 12), "AAA         ");
  EXPECT_EQ(Text(0, 11, 20, 12), "SUB         ");
  EXPECT_EQ(Text(0, 11, 34, 9), "ALPHA.TXT");
}

TEST_F(FileListWindowTest, NoFilesPromptAndTypedName) {
  Plain(ui::KeyEnter);  // empty answer in the no-files prompt
  int code = -1;
  EXPECT_EQ(ui::SelectFile("*.XYZ", code), "");
  EXPECT_EQ(code, ui::kFileNoneTyped);

  ui::HeadlessPushKeys("readme.txt\r");
  Snap();
  EXPECT_EQ(ui::SelectFile("*.*", code), "C:\\README.TXT");
  EXPECT_EQ(code, ui::kFileChosen);
}

TEST_F(FileListWindowTest, UnreadableStartShowsTheBox) {
  Snap();  // read while the error box waits
  Plain(ui::KeyEnter);
  int code = -1;
  EXPECT_EQ(ui::SelectFile("C:\\NOPE\\*.*", code), "");
  EXPECT_EQ(code, ui::kFileNotReady);
  ASSERT_EQ(snapshots_.size(), 1u);
  bool found = false;
  for (int row = 12; row < 20; ++row)
    if (Text(0, row, 1, 80).find("Laufwerk nicht bereit oder anderer Fehler!") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

TEST_F(FileListWindowTest, ChooseDirectoryWithF10MakesItCurrent) {
  Ext(ui::KeyRight);
  Ext(ui::KeyF10);
  int code = -1;
  const std::string dir = ui::ChooseDirectory(code);
  EXPECT_EQ(code, ui::kFileDirChosen);
  EXPECT_EQ(dir, "C:\\SUB");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\SUB");
  EXPECT_EQ(ui::FileWindowSettings.SearchAttr, 0x31);  // the defaults are back
}

}  // namespace
