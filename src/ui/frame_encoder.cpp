/*
 * Turns the difference between two screen grids into terminal output. Frame compares the cells row
 * by row and passes changed ones to Put, which moves the cursor, switches the rendition and writes
 * the glyph. The encoder remembers the cursor position and rendition it left behind, so that Move
 * and Render can leave out what is already in force. That memory lasts from call to call: the
 * output must reach the terminal in order, and Forget must follow any writing by others.
 */
#include "ui/frame_encoder.h"

#include <utility>

#include "text/cp437.h"

namespace ui {

namespace {

// DOS colour order to ANSI colour order.
constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Rows and columns count from 1: (1, 1) gives index 0 and (2, 1) gives kScreenCols.
std::size_t At(int row, int col) { return static_cast<std::size_t>((row - 1) * kScreenCols + col - 1); }

// The SGR parameter of a colour set by one of the ANSI forms.
std::string SgrForeground(int colour) { return std::to_string(colour < 8 ? 30 + colour : 90 + colour - 8); }
std::string SgrBackground(int colour) { return std::to_string(40 + colour); }

}  // namespace

Rendition RenditionOf(unsigned char attr, ColourMode mode) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  Rendition r;
  r.Blink = (attr & 0x80) != 0;
  switch (mode) {
    case ColourMode::Sixteen:
      // Attribute 0x1E has fg 14 and bg 1: kDosToAnsi[6] is 3 and the bright bit adds 8, so Fg is
      // 11 and Bg is 4.
      r.Fg = kDosToAnsi[fg & 7] + (fg & 8);
      r.Bg = kDosToAnsi[bg];
      break;
    case ColourMode::Eight:  // bright foregrounds in bold
      r.Fg = kDosToAnsi[fg & 7];
      r.Bg = kDosToAnsi[bg];
      r.Bold = (fg & 8) != 0;
      break;
    case ColourMode::None:
      // Fg and Bg stay -1 here; any background but black shows as reverse.
      r.Reverse = bg != 0;
      r.Bold = (fg & 8) != 0;
      break;
  }
  return r;
}

FrameEncoder::FrameEncoder(TerminalCodes codes, ColourMode mode) : codes_(std::move(codes)), mode_(mode) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    glyphs_[static_cast<std::size_t>(c)] = text::Cp437ToUtf8(std::string_view(&ch, 1));
  }
}

void FrameEncoder::Forget() {
  row_ = col_ = 0;
  renditionKnown_ = false;
}

void FrameEncoder::Move(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  // A column-only move counts on the cursor already being in this row, so an unknown position
  // takes the full move.
  if (row == row_ && col_ != 0 && codes_.ColumnTo) out += codes_.ColumnTo(col);
  else out += codes_.MoveTo(row, col);
  row_ = row;
  col_ = col;
}

void FrameEncoder::Render(std::string& out, const Rendition& want) {
  if (renditionKnown_ && want == current_) return;
  const auto dropped = [&](bool has, bool wanted) { return has && !wanted; };
  // Attributes are only switched on: anything that goes off takes a reset first.
  if (!renditionKnown_ || dropped(current_.Bold, want.Bold) || dropped(current_.Dim, want.Dim) ||
      dropped(current_.Blink, want.Blink) || dropped(current_.Reverse, want.Reverse) ||
      dropped(current_.Invisible, want.Invisible) || (want.Fg < 0 && current_.Fg >= 0) ||
      (want.Bg < 0 && current_.Bg >= 0)) {
    // The reset takes the colours along, so current_ falls back to -1 and the ones still wanted
    // are sent again below.
    out += codes_.Reset;
    current_ = Rendition{};
    renditionKnown_ = true;
  }
  if (want.Bold && !current_.Bold) out += codes_.Bold;
  if (want.Dim && !current_.Dim) out += codes_.Dim;
  if (want.Blink && !current_.Blink) out += codes_.Blink;
  if (want.Reverse && !current_.Reverse) out += codes_.Reverse;
  if (want.Invisible && !current_.Invisible) out += codes_.Invisible;
  const bool fg = want.Fg >= 0 && want.Fg != current_.Fg && static_cast<std::size_t>(want.Fg) < codes_.Foreground.size();
  const bool bg = want.Bg >= 0 && want.Bg != current_.Bg && static_cast<std::size_t>(want.Bg) < codes_.Background.size();
  // One sequence carries both colours, for instance ESC[93;44m; SgrBackground covers only 0 to 7.
  if (fg && bg && codes_.AnsiColours && want.Bg < 8) {
    out += "\x1b[" + SgrForeground(want.Fg) + ";" + SgrBackground(want.Bg) + "m";
  } else {
    if (fg) out += codes_.Foreground[static_cast<std::size_t>(want.Fg)];
    if (bg) out += codes_.Background[static_cast<std::size_t>(want.Bg)];
  }
  // Recorded even where the terminal has no code for some part, so that following cells with the
  // same rendition return early.
  current_ = want;
}

void FrameEncoder::Put(std::string& out, int row, int col, const Cell& cell) {
  if (codes_.LastCellScrolls && row == kScreenRows && col == kScreenCols) return;
  Move(out, row, col);
  Render(out, RenditionOf(cell.attr, mode_));
  out += glyphs_[cell.ch];
  // Past the last column the terminal waits to wrap: the next cell needs a full move.
  if (++col_ > kScreenCols) row_ = col_ = 0;
}

bool FrameEncoder::CheaperToWrite(const ScreenCells& next, int row, int from, int to) const {
  if (row != row_ || from != col_) return false;
  std::size_t bytes = 0;
  for (int col = from; col < to; ++col) {
    const Cell& cell = next[At(row, col)];
    // A rendition change would add bytes not counted here, so such a stretch is moved over.
    if (!(RenditionOf(cell.attr, mode_) == current_)) return false;
    bytes += glyphs_[cell.ch].size();
  }
  const std::string move = codes_.ColumnTo ? codes_.ColumnTo(to) : codes_.MoveTo(row, to);
  return bytes < move.size();
}

std::string FrameEncoder::Frame(const ScreenCells& shown, const ScreenCells& next) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    int col = 1;
    while (col <= kScreenCols) {
      if (shown[At(row, col)] == next[At(row, col)]) {
        ++col;
        continue;
      }
      Put(out, row, col, next[At(row, col)]);
      ++col;
      // A short stretch of unchanged cells between changed ones is written over when that is
      // shorter than the move across it.
      int same = col;
      while (same <= kScreenCols && shown[At(row, same)] == next[At(row, same)]) ++same;
      // Unchanged cells at the end of the row are left alone. Two plain letters cost 2 bytes
      // against 5 for a move such as ESC[40G, so they are rewritten.
      if (same <= kScreenCols && same > col && CheaperToWrite(next, row, col, same)) {
        for (; col < same; ++col) Put(out, row, col, next[At(row, col)]);
      }
    }
  }
  return out;
}

std::string FrameEncoder::CursorTo(int col, int row) {
  std::string out;
  Move(out, row, col);
  return out;
}

}  // namespace ui
