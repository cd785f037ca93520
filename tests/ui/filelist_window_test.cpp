// The file list window on a real directory tree, driven headless: cells at exact positions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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

class UiListsWindowTest : public DosDrivesTest {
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

TEST_F(UiListsWindowTest, OpensWithDirectoriesFirstAndTheStatusArea) {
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

TEST_F(UiListsWindowTest, AFileOfFiveGigabytesFitsItsColumnAndTheTotal) {
  ASSERT_EQ(truncate(Host("c/SUB/INNER.TXT").c_str(), 5368709120), 0);  // sparse: no disk space used
  ASSERT_EQ(dos::ChangeDir("C:\\SUB"), 0);
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(Text(0, 8, 43, 25), "Bytes total: 5368709120 \xB3");  // ending at right - 2
  EXPECT_EQ(Text(0, 12, kEntryCol, 20), "INNER.TXT   5242880k");
}

TEST_F(UiListsWindowTest, WalksIntoADirectoryAndBackThenChoosesAFile) {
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

TEST_F(UiListsWindowTest, SortsByNameAndSizeAndReverses) {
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

TEST_F(UiListsWindowTest, ZoomsToRow23AndBack) {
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

TEST_F(UiListsWindowTest, GridViewAndDirResult) {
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

TEST_F(UiListsWindowTest, NoFilesPromptAndTypedName) {
  // D: is an empty root: no directories, no "..", nothing matches.
  MakeFile("d/ONLY.TXT");
  Plain(ui::KeyEnter);  // empty answer in the no-files prompt
  int code = -1;
  EXPECT_EQ(ui::SelectFile("D:\\*.XYZ", code), "");
  EXPECT_EQ(code, ui::kFileNoneTyped);

  ui::HeadlessPushKeys("readme");
  Snap();
  ui::HeadlessPushKeys(".txt\r");
  EXPECT_EQ(ui::SelectFile("*.*", code), "C:\\README.TXT");
  EXPECT_EQ(code, ui::kFileChosen);
  EXPECT_EQ(Text(0, 5, 13, 1), "\xC9");  // the double-line box of the name prompt
  EXPECT_EQ(Text(0, 6, 14, 8), "README\xFA\xFA");
}

TEST_F(UiListsWindowTest, UnreadableStartShowsTheBox) {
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

TEST_F(UiListsWindowTest, ChooseDirectoryWithF10MakesItCurrent) {
  Ext(ui::KeyRight);
  Ext(ui::KeyF10);
  int code = -1;
  const std::string dir = ui::ChooseDirectory(code);
  EXPECT_EQ(code, ui::kFileDirChosen);
  EXPECT_EQ(dir, "C:\\SUB");
  EXPECT_EQ(dos::GetCurrentDir(), "C:\\SUB");
  EXPECT_EQ(ui::FileWindowSettings.SearchAttr, 0x31);  // the defaults are back
}

TEST_F(UiListsWindowTest, GridCtrlEndShowsTheLastFiftyOfAHundred) {
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "d/F%03d.TXT", i);
    MakeFile(name);
  }
  ui::FileWindowSettings.DetailView = false;
  ui::FileWindowSettings.ListRows = 10;
  Ext(ui::KeyCtrlEnd);
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("D:\\*.*", code);
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(Text(0, 11, 6, 8), "F050.TXT");   // first visible: entry 51
  EXPECT_EQ(Text(0, 20, 62, 8), "F099.TXT");  // last cell of the last row: entry 100
  EXPECT_EQ(Attr(0, 20, 62), ui::MakeAttr(0, 3));
}

TEST_F(UiListsWindowTest, DeepPathLineStartsWithTheCutMarker) {
  std::string rel = "c";
  for (const char* part : {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "DDDDDDDD", "EEEEEEEE", "FFFFFFFF"}) {
    rel += "/";
    rel += part;
    MakeDir(rel);
  }
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\", code);
  // 60 characters do not fit in 52: the last 50 follow the marker.
  const std::string full = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\*.*";
  EXPECT_EQ(Text(0, 7, 15, 51), "\x11" + full.substr(full.size() - 50));
  EXPECT_EQ(Text(0, 7, 66, 1), " ");
}

TEST_F(UiListsWindowTest, ChangeDirectoryPromptAndAltB) {
  Ext(ui::KeyAltB);  // in the root: nothing
  Snap();
  Ext(ui::KeyAltC);
  ui::HeadlessPushKeys("c:\\sub\\\r");
  Snap();
  Ext(ui::KeyAltB);  // back to the parent
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ASSERT_EQ(snapshots_.size(), 3u);
  EXPECT_EQ(Text(0, 7, 15, 7), "C:\\*.* ");
  EXPECT_EQ(Text(1, 7, 15, 11), "C:\\SUB\\*.* ");
  EXPECT_EQ(Text(1, 12, kEntryCol, 9), "INNER.TXT");
  EXPECT_EQ(Text(2, 7, 15, 7), "C:\\*.* ");
}

TEST_F(UiListsWindowTest, ChangeToAnEmptyDirectorySoundsAndStays) {
  int tones = 0;
  ui::FileListToneHook = [&](int hz, int ms) {
    EXPECT_EQ(hz, 800);
    EXPECT_EQ(ms, 200);
    ++tones;
  };
  Ext(ui::KeyAltC);
  ui::HeadlessPushKeys("d:\\\r");  // an empty root
  Snap();
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ui::FileListToneHook = {};
  EXPECT_EQ(tones, 1);
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(Text(0, 7, 15, 7), "C:\\*.* ");
  EXPECT_EQ(Text(0, 11, kEntryCol, 3), "AAA");
}

TEST_F(UiListsWindowTest, HelpBoxShowsTheKeysAndTheCurrentOrder) {
  Ext(ui::KeyAltG);
  Ext(ui::KeyAltO);
  Ext(ui::KeyF1);
  Snap();  // closes the help box
  Plain(ui::KeyEsc);
  int code = -1;
  ui::SelectFile("*.*", code);
  ASSERT_EQ(snapshots_.size(), 1u);
  EXPECT_EQ(Text(0, 7, 17, 5), "Alt-D");
  EXPECT_EQ(Text(0, 7, 25, 16), "sortiert wie DOS");
  EXPECT_EQ(Text(0, 14, 17, 5), "Alt-V");
  EXPECT_EQ(Text(0, 17, 17, 5), "Alt-B");
  EXPECT_NE(Text(0, 18, 13, 56).find(" Aktuell:  SIZE absteigende Folge (nicht Gezoomed) "), std::string::npos);
  EXPECT_NE(Text(0, 5, 13, 56).find(" Taste dr\x81" "cken ... "), std::string::npos);
  EXPECT_TRUE(Attr(0, 5, 40) & 0x80);  // the title blinks
}

}  // namespace
