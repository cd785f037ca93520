// The frames the terminal backend writes: played on a small model of an ANSI terminal, they
// leave exactly the wanted cells in the wanted colours, in every colour mode, from any state;
// and a bar moving in a menu costs no more than its cells.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/cp437.h"
#include "ui/frame_encoder.h"

namespace {

using ui::Cell;
using ui::ColourMode;
using ui::kScreenCols;
using ui::kScreenRows;
using ui::Rendition;
using ui::ScreenCells;

ui::TerminalCodes XtermCodes() {
  ui::TerminalCodes codes;
  codes.Reset = "\x1b(B\x1b[m";
  codes.Bold = "\x1b[1m";
  codes.Dim = "\x1b[2m";
  codes.Blink = "\x1b[5m";
  codes.Reverse = "\x1b[7m";
  codes.Invisible = "\x1b[8m";
  for (int c = 0; c < 16; ++c) codes.Foreground.push_back("\x1b[" + std::to_string(c < 8 ? 30 + c : 90 + c - 8) + "m");
  for (int c = 0; c < 8; ++c) codes.Background.push_back("\x1b[" + std::to_string(40 + c) + "m");
  codes.AnsiColours = true;
  codes.MoveTo = [](int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; };
  codes.ColumnTo = [](int col) { return "\x1b[" + std::to_string(col) + "G"; };
  return codes;
}

// What an ANSI terminal shows: the CP437 character and the rendition of each cell.
class ModelTerminal {
 public:
  struct Shown {
    unsigned char ch = '?';
    Rendition r{-2, -2, true, true, true, true, true};  // nothing the encoder would choose
  };

  void Play(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        i = Escape(bytes, i + 1);
        continue;
      }
      std::size_t end = i + 1;
      while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
      const std::string cp437 = text::Utf8ToCp437(bytes.substr(i, end - i));
      i = end;
      ASSERT_TRUE(row_ >= 1 && col_ >= 1 && col_ <= kScreenCols) << "written outside the screen";
      cells_[static_cast<std::size_t>((row_ - 1) * kScreenCols + col_ - 1)] = {static_cast<unsigned char>(cp437[0]), r_};
      ++col_;
    }
  }
  const Shown& At(std::size_t i) const { return cells_[i]; }

 private:
  std::size_t Escape(const std::string& b, std::size_t i) {
    if (b[i] == '(') return i + 2;  // character set
    EXPECT_EQ(b[i], '[');
    std::size_t end = ++i;
    while (end < b.size() && ((b[end] >= '0' && b[end] <= '9') || b[end] == ';')) ++end;
    std::vector<int> params;
    for (std::size_t p = i; p <= end;) {
      std::size_t q = p;
      while (q < end && b[q] != ';') ++q;
      params.push_back(q > p ? std::stoi(b.substr(p, q - p)) : 0);
      p = q + 1;
    }
    switch (b[end]) {
      case 'H': row_ = params[0]; col_ = params.size() > 1 ? params[1] : 1; break;
      case 'G': col_ = params[0]; break;
      case 'm':
        for (int p : params) {
          if (p == 0) r_ = Rendition{};
          else if (p == 1) r_.Bold = true;
          else if (p == 2) r_.Dim = true;
          else if (p == 5) r_.Blink = true;
          else if (p == 7) r_.Reverse = true;
          else if (p == 8) r_.Invisible = true;
          else if (p >= 30 && p <= 37) r_.Fg = p - 30;
          else if (p >= 90 && p <= 97) r_.Fg = p - 90 + 8;
          else if (p >= 40 && p <= 47) r_.Bg = p - 40;
          else ADD_FAILURE() << "SGR " << p;
        }
        break;
      default: ADD_FAILURE() << "sequence ending in " << b[end];
    }
    return end + 1;
  }

  std::array<Shown, kScreenCols * kScreenRows> cells_{};
  int row_ = 0, col_ = 0;
  Rendition r_{3, 5, true, false, true, false, false};  // whatever was left on the terminal
};

void ExpectShows(const ModelTerminal& terminal, const ScreenCells& cells, ColourMode mode) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ASSERT_EQ(text::Cp437Glyph[terminal.At(i).ch], text::Cp437Glyph[cells[i].ch]) << "cell " << i;
    ASSERT_EQ(terminal.At(i).r, ui::RenditionOf(cells[i].attr, mode)) << "cell " << i;
  }
}

ScreenCells Unlike(const ScreenCells& cells) {
  ScreenCells other = cells;
  for (Cell& c : other) c.ch = static_cast<unsigned char>(c.ch ^ 1);
  return other;
}

TEST(UiFrameEncoder, FramesLeaveExactlyTheCellsOnTheTerminal) {
  std::mt19937 random(3);
  for (const ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight, ColourMode::None}) {
    ui::FrameEncoder encoder(XtermCodes(), mode);
    ModelTerminal terminal;
    ScreenCells cells{};
    for (Cell& c : cells) c = {static_cast<unsigned char>(random()), static_cast<unsigned char>(random())};
    terminal.Play(encoder.Frame(Unlike(cells), cells));
    ExpectShows(terminal, cells, mode);
    for (int frame = 0; frame < 200; ++frame) {
      const ScreenCells before = cells;
      // A few runs of text in one colour, as boxes, bars and fields change the screen.
      for (int change = 0; change < 1 + static_cast<int>(random() % 4); ++change) {
        const std::size_t at = random() % cells.size();
        const auto attr = static_cast<unsigned char>(random());
        for (std::size_t k = at; k < std::min(cells.size(), at + random() % 30); ++k)
          cells[k] = {static_cast<unsigned char>(random() % 3 ? 'a' + random() % 26 : random()), attr};
        if (random() % 3 == 0) cells[random() % cells.size()].attr = static_cast<unsigned char>(random());
      }
      if (frame % 50 == 0) encoder.Forget();
      terminal.Play(encoder.Frame(before, cells));
      ExpectShows(terminal, cells, mode);
    }
  }
}

TEST(UiFrameEncoder, OnlyWhatChangesIsWritten) {
  ui::FrameEncoder encoder(XtermCodes(), ColourMode::Sixteen);
  ScreenCells cells{};
  for (Cell& c : cells) c = {' ', 0x17};
  encoder.Frame(Unlike(cells), cells);
  // A bar moves down a menu: the old row back in the menu's colours (first letter highlighted),
  // the new one in the bar's.
  const std::string item1 = " Aktuelles Archiv w\x84hlen   ", item2 = " Dateien selektieren       ";
  const auto put = [&](ScreenCells& s, int row, const std::string& t, unsigned char attr, unsigned char first) {
    for (std::size_t k = 0; k < t.size(); ++k)
      s[static_cast<std::size_t>((row - 1) * kScreenCols + 5) + k] = {static_cast<unsigned char>(t[k]), k == 1 ? first : attr};
  };
  ScreenCells bar1 = cells, bar2 = cells;
  put(bar1, 4, "\x10" + item1.substr(1, 25) + "\x11", 0x4E, 0x4E);
  put(bar1, 5, item2, 0x20, 0x21);
  put(bar2, 4, item1, 0x20, 0x21);
  put(bar2, 5, "\x10" + item2.substr(1, 25) + "\x11", 0x4E, 0x4E);
  encoder.Frame(cells, bar1);
  const std::string bytes = encoder.Frame(bar1, bar2);
  EXPECT_EQ(bytes, "\x1b[4;6H \x1b[34mA\x1b[30mktuelles Archiv w\xc3\xa4hlen   "
                   "\x1b[5;6H\x1b[93;41m\xe2\x96\xba" "Dateien selektieren      \xe2\x97\x84");
  // Nothing changed, nothing written; a cursor already in place is not moved.
  EXPECT_EQ(encoder.Frame(bar2, bar2), "");
  EXPECT_EQ(encoder.CursorTo(33, 5), "");
  // Two changed cells with one unchanged between them: the cell is written rather than jumped over.
  ScreenCells two = bar2;
  two[0].ch = 'x';
  two[2].ch = 'y';
  EXPECT_EQ(encoder.Frame(bar2, two), "\x1b[1;1H\x1b[37;44mx y");
  // Further along the same row: only the column.
  ScreenCells three = two;
  three[40].ch = 'z';
  EXPECT_EQ(encoder.Frame(two, three), "\x1b[41Gz");
}

}  // namespace
