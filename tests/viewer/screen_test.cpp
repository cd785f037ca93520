// The viewer on the headless screen: window, heading, entry lines, pages, keys, boxes and the
// way back to where the user was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/paths.h"
#include "temp_dir.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "viewer/program.h"
#include "viewer/screen_presenter.h"

namespace {

using namespace text::literals;
using viewer_test::TempDir;

// The screen as it stood each time the viewer read a key.
struct Shot {
  ui::ScreenImage image;
  // Columns and rows count from 1, so row 2, column 35 is cell 80 + 34 = 114. The bytes are CP437,
  // one per column, which lets a find() result plus 1 serve as a column. Nothing stops at the
  // right edge: a column above 1 needs a shorter length than the default, or the text runs on into
  // the next row.
  std::string Row(int row, int col = 1, int len = 80) const {
    std::string text;
    for (int c = col; c < col + len; ++c) text += static_cast<char>(image.cells[static_cast<std::size_t>((row - 1) * 80 + c - 1)].ch);
    return text;
  }
  // Takes the column first, the other way round from Row.
  unsigned char Attr(int col, int row) const {
    return image.cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr;
  }
};

// Runs the viewer inside the test process. Run queues the whole key script and starts the viewer;
// at each key it reads, the hook from SetUp stores the screen and the current DOS directory. The
// tests look at these records afterwards, so shots.size() is also the number of prompts the viewer
// stopped at.
class ViewerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC0", 1);
    setenv("XX", "UTC0", 1);
    setenv("TROVAM_DRIVES", ("C=" + dir.Path() + ";Z=/").c_str(), 1);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    dos::InitDrives();
    ui::InitScreen(ui::BackendKind::Headless);
    // The hook takes the key by reference but leaves it as it is. It captures this, so it must not
    // outlive the fixture.
    ui::SetKeyHook([this](ui::Key&) {
      shots.push_back({ui::SaveScreen()});
      dirsAtKeys.push_back(dos::GetCurrentDir());
    });
  }
  // The hook goes first because it writes into members of this fixture. Leaving the directory
  // comes last, before the destructor of dir removes it.
  void TearDown() override {
    ui::SetKeyHook({});
    ui::DoneScreen();
    chdir("/");
  }

  // An archive with `count` members named M01.TXT, M02.TXT, ...
  void MakeZip(const std::string& name, int count) {
    // Member i is 100 * i bytes long, which gives each line its own size and makes totals easy to
    // work out: two members make 300. The name may contain a directory, which must exist already;
    // the members themselves are always made at the top of dir.
    std::string files;
    for (int i = 1; i <= count; ++i) {
      const std::string member = "M" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT";
      dir.WriteFile(member, static_cast<std::size_t>(100 * i));
      files += " " + member;
    }
    // The sources are deleted once packed, so that patterns such as *.* find the archives and not
    // their members.
    ASSERT_TRUE(dir.Shell("zip -q " + name + files + " && rm" + files));
  }

  // All keys are queued before the start because RunLupe returns only when the viewer has ended.
  // Each run must also end with exit code 0.
  void Run(std::vector<std::string> arguments, std::vector<ui::Key> keys) {
    for (ui::Key k : keys) ui::HeadlessPushKey(k, k >= 128);
    viewer::ScreenPresenter presenter;
    EXPECT_EQ(viewer::RunLupe(arguments, presenter), 0);
  }

  TempDir dir;
  std::vector<Shot> shots;
  // Filled together with shots: entry i belongs to the screen in shots[i].
  std::vector<std::string> dirsAtKeys;
};

TEST_F(ViewerScreen, WindowHeadingAndFirstPage) {
  MakeZip("PAGES.ZIP", 20);
  // 20 members need two pages of 18 and 2, so Space answers the prompt after the first page and
  // Enter the one at the totals.
  Run({"PAGES.ZIP"}, {ui::KeySpace, ui::KeyEnter});
  ASSERT_EQ(shots.size(), 2u);
  const Shot& page = shots[0];

  // Frame from column 2 to 78, rows 2 to 24; the title centred on the top frame row.
  EXPECT_EQ(ui::BackgroundOf(page.Attr(2, 2)), ui::PalBlue);
  EXPECT_EQ(ui::ForegroundOf(page.Attr(2, 2)), 15);
  // The title with its blanks is 11 characters wide: (75 - 11) / 2 = 32 columns after column 3 is
  // column 35. It ends at 45, so columns 34 and 46 must still show the frame.
  EXPECT_EQ(page.Row(2, 35, 11), " PAGES.ZIP ");  // centred between columns 3 and 77
  EXPECT_NE(page.Row(2, 34, 1), " ");
  EXPECT_NE(page.Row(2, 46, 1), " ");
  EXPECT_EQ(ui::ForegroundOf(page.Attr(35, 2)), 15);

  const std::string heading = "  Dateiname:       Datum:     Original:   Komp.:    Rate:        Methode:  ";
  EXPECT_EQ(page.Row(3, 3, static_cast<int>(heading.size())), heading);
  EXPECT_EQ(ui::ForegroundOf(page.Attr(3, 3)), ui::PalYellow);
  EXPECT_EQ(ui::BackgroundOf(page.Attr(3, 3)), ui::PalRed);

  // 18 members on rows 5 to 22 from column 5, then the prompt on the bottom frame row.
  EXPECT_EQ(page.Row(5, 5, 35), "M01     .TXT     6. 5. 94       100");
  EXPECT_EQ(page.Row(22, 5, 35), "M18     .TXT     6. 5. 94      1800");
  // Row 23 stays blank while more members follow; the totals use it at the end of the archive.
  EXPECT_EQ(page.Row(23, 5, 72), std::string(72, ' '));
  EXPECT_EQ(ui::ForegroundOf(page.Attr(5, 5)), ui::PalYellow);
  EXPECT_EQ(ui::BackgroundOf(page.Attr(5, 5)), ui::PalBlue);
  // Converted to CP437 so that it matches the screen bytes and size() counts columns; in UTF-8 the
  // "ä" would count twice. The 42 characters start at column 2 + (77 - 42) / 2 = 19.
  const std::string more(" Mehr? (ESC = Nächste, F10 = Abbruch) ... "_dos);
  EXPECT_EQ(page.Row(24, 2 + (77 - static_cast<int>(more.size())) / 2, static_cast<int>(more.size())), more);
}

TEST_F(ViewerScreen, NextPageScrollsAndTotalsEndTheArchive) {
  MakeZip("PAGES.ZIP", 20);
  Run({"PAGES.ZIP"}, {ui::KeySpace, ui::KeyEnter});
  ASSERT_EQ(shots.size(), 2u);
  const Shot& end = shots[1];
  // The two remaining members push the page up by two lines, so M03 is on top and M20 takes the
  // last row.
  EXPECT_EQ(end.Row(5, 5, 12), "M03     .TXT");
  EXPECT_EQ(end.Row(22, 5, 12), "M20     .TXT");
  // 100 * (1 + 2 + ... + 20) = 21000.
  const std::string totals = "Größe, unkomp.: 21000"_dos;
  EXPECT_NE(end.Row(23, 2, 77).find(totals), std::string::npos);
  // 75 columns centred between columns 2 and 78: columns 3 to 77, the frame stays.
  EXPECT_EQ(ui::BackgroundOf(end.Attr(3, 23)), ui::PalRed);
  EXPECT_EQ(ui::BackgroundOf(end.Attr(77, 23)), ui::PalRed);
  EXPECT_EQ(ui::BackgroundOf(end.Attr(78, 23)), ui::PalBlue);
  EXPECT_EQ(ui::ForegroundOf(end.Attr(40, 23)), ui::PalYellow);
  EXPECT_NE(end.Row(24).find(" Bitte Taste drücken (F10 = Abbruch)... "_dos), std::string::npos);
}

TEST_F(ViewerScreen, EscapeAndRightButtonSkipToTheNextArchiveWithoutTotals) {
  for (ui::Key skip : {ui::KeyEsc, ui::KeyMouseRight}) {
    shots.clear();
    // 19 members are one more than a page holds, which forces the prompt at which the skip key is
    // read. Had A shown its totals after that, there would be a third shot.
    MakeZip("A.ZIP", 19);
    MakeZip("B.ZIP", 2);
    Run({"*.ZIP"}, {skip, ui::KeyEnter});
    ASSERT_EQ(shots.size(), 2u) << int{skip};
    EXPECT_NE(shots[1].Row(2).find(" B.ZIP "), std::string::npos);
    EXPECT_EQ(shots[1].Row(5, 5, 12), "M01     .TXT");
    // B has two members, so row 7 must be blank again and not keep a line of A's page.
    EXPECT_EQ(shots[1].Row(7, 5, 12), "            ");
    EXPECT_NE(shots[1].Row(23).find("Größe, unkomp.: 300 "_dos), std::string::npos);
    // Both rounds start from an empty directory.
    ASSERT_TRUE(dir.Shell("rm A.ZIP B.ZIP"));
  }
}

TEST_F(ViewerScreen, F10EndsAtEveryPromptAndRestoresTheScreen) {
  MakeZip("A.ZIP", 19);
  MakeZip("B.ZIP", 2);
  // Gives the screen a known text and cursor position, so that a restored screen can be told from
  // one that was merely cleared.
  ui::PutText(1, 1, 0x07, "before");
  ui::GotoCell(7, 12);
  const ui::ScreenImage before = ui::SaveScreen();

  Run({"*.ZIP"}, {ui::KeyF10});  // at A's "Mehr?"
  EXPECT_EQ(shots.size(), 1u);
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  EXPECT_TRUE(ui::Cells() == before.cells);
  EXPECT_EQ(ui::CursorCol(), 7);
  EXPECT_EQ(ui::CursorRow(), 12);
  EXPECT_TRUE(ui::CursorVisible());

  shots.clear();
  Run({"B.ZIP"}, {ui::KeyF10});  // at the totals
  Run({"*.ZIP"}, {ui::KeySpace, ui::KeyF10});  // at A's totals: B is not shown
  // One prompt from the first run and two from the second; a fourth would mean that B was opened
  // after F10.
  EXPECT_EQ(shots.size(), 3u);
  EXPECT_TRUE(ui::Cells() == before.cells);
}

TEST_F(ViewerScreen, FileThatIsNoArchiveGetsItsBox) {
  MakeZip("B.ZIP", 2);
  dir.WriteFile("A.TXT", 100);
  Run({"*.*"}, {ui::KeyEnter, ui::KeyEnter});
  ASSERT_EQ(shots.size(), 2u);
  const Shot& box = shots[0];
  bool found = false;
  // The box is searched for in the middle rows, so its exact height isn't fixed here; only the
  // distance of two rows between message and key line is.
  for (int row = 10; row < 16 && !found; ++row) {
    const auto col = box.Row(row).find("A.TXT : keine Archiv-Datei !");
    if (col == std::string::npos) continue;
    found = true;
    // find() counts from 0 and Attr from 1, hence the + 1. Bit 7 of the attribute is the blink
    // bit, and the colour is compared without it.
    const unsigned char text = box.Attr(static_cast<int>(col) + 1, row);
    EXPECT_TRUE(text & 0x80) << "blinks";
    EXPECT_EQ(ui::ForegroundOf(text) & 15, 15);
    EXPECT_EQ(ui::BackgroundOf(text), ui::PalRed);
    const std::string keyLine(" Bitte Taste drücken (F10 = Abbruch)...  "_dos);
    const auto keyCol = box.Row(row + 2).find(keyLine);
    ASSERT_NE(keyCol, std::string::npos);
    // One column further than the start, to test a letter and not the leading blank.
    const unsigned char keyAttr = box.Attr(static_cast<int>(keyCol) + 2, row + 2);
    EXPECT_EQ(ui::ForegroundOf(keyAttr), 1);
    EXPECT_EQ(ui::BackgroundOf(keyAttr), 7);
  }
  EXPECT_TRUE(found);
  EXPECT_NE(shots[1].Row(2).find(" B.ZIP "), std::string::npos);

  shots.clear();
  Run({"*.*"}, {ui::KeyF10});  // F10 in the box ends the program
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(ViewerScreen, PatternWithoutMatchGetsItsBox) {
  Run({"*.XYZ"}, {ui::KeyEnter});
  ASSERT_EQ(shots.size(), 1u);
  bool found = false;
  for (int row = 10; row < 16; ++row) {
    const auto col = shots[0].Row(row).find("  Keine entsprechende(n) Datei(en) gefunden !  ");
    if (col == std::string::npos) continue;
    found = true;
    // Two leading blanks and the count from 0 make + 3 the column of the "K".
    const unsigned char attr = shots[0].Attr(static_cast<int>(col) + 3, row);
    EXPECT_TRUE(attr & 0x80);
    EXPECT_EQ(ui::ForegroundOf(attr) & 15, ui::PalYellow);
    EXPECT_EQ(ui::BackgroundOf(attr), ui::PalRed);
    EXPECT_NE(shots[0].Row(row + 2).find("Bitte Taste drücken..."_dos), std::string::npos);
  }
  EXPECT_TRUE(found);
}

TEST_F(ViewerScreen, WithoutArgumentNamenlosZipIsShown) {
  // No argument at all stands for NAMENLOS.ZIP; the missing file gets the same box as a file that
  // is no archive.
  Run({}, {ui::KeyEnter});
  ASSERT_EQ(shots.size(), 1u);
  bool found = false;
  for (int row = 10; row < 16; ++row)
    found = found || shots[0].Row(row).find("NAMENLOS.ZIP : keine Archiv-Datei !") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(ViewerScreen, DirectoryAndNameWithoutDotAreWidenedAndTheDirectoryRestored) {
  std::filesystem::create_directories(dir / "ARC");
  MakeZip("ARC/ONE.ZIP", 1);
  MakeZip("ARC/TWO.ZIP", 1);
  MakeZip("TEST.ZIP", 1);
  // TEST.BAK shows that a name without a dot matches any extension, and OTHER.ZIP that it doesn't
  // match other names.
  ASSERT_TRUE(dir.Shell("cp TEST.ZIP TEST.BAK && cp TEST.ZIP OTHER.ZIP"));
  // Each archive has one member and so a single prompt, which makes the number of titles the
  // expected number of shots.
  const struct {
    std::string argument;
    std::vector<std::string> titles;
    std::string dirDuringRun;
  } cases[] = {
      {"C:\\ARC", {" ONE.ZIP ", " TWO.ZIP "}, "C:\\ARC"},
      {"arc\\t*.zip", {" TWO.ZIP "}, "C:\\ARC"},
      {"TEST", {" TEST.BAK ", " TEST.ZIP "}, "C:\\"},
      {"ARC/ONE.ZIP", {" ONE.ZIP "}, "C:\\ARC"},
      {dir.Path() + "/ARC/T*.ZIP", {" TWO.ZIP "}, "C:\\ARC"},
  };
  for (const auto& c : cases) {
    shots.clear();
    dirsAtKeys.clear();
    Run({c.argument}, {});  // every prompt reads Esc from the exhausted script
    std::vector<std::string> titles;
    for (const Shot& s : shots) titles.push_back(s.Row(2, 37, static_cast<int>(c.titles.front().size())));
    EXPECT_EQ(shots.size(), c.titles.size()) << c.argument;
    // Each title may turn up in any shot, so the order of the archives isn't tested.
    for (const std::string& t : c.titles) {
      bool seen = false;
      for (const Shot& s : shots) seen = seen || s.Row(2).find(t) != std::string::npos;
      EXPECT_TRUE(seen) << c.argument << t;
    }
    for (const std::string& d : dirsAtKeys) EXPECT_EQ(d, c.dirDuringRun) << c.argument;
    // The DOS directory and the host directory are separate checks, as the viewer works in the
    // searched directory during the run and both must be back afterwards.
    EXPECT_EQ(dos::GetCurrentDir(), "C:\\") << c.argument;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), dir.Path()) << c.argument;
  }
}

}  // namespace
