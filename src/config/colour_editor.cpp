/*
 * Runs an interactive editor that walks through the colour table and lets the user pick a screen
 * attribute for each entry from a 16 by 16 grid. ColourEditor calls PickAttribute once per role,
 * and that function repeats draw cursor, read key, remove cursor and move until a key ends it. The
 * grid on the screen is itself the data source: a chosen attribute is read back from the cell
 * under the cursor. Choices change the shared Colours table at once; only the file write waits for
 * the closing question.
 */
#include "config/colour_editor.h"

#include <array>
#include <string>

#include "config/colours.h"
#include "config/main_config.h"
#include "text/cp437.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace config {

using namespace text::literals;

namespace {

constexpr int kLeft = 13, kRight = 64, kTop = 3, kBottom = 24;
constexpr int kGridCol = 15, kGridRow = 7;

// A cell is three columns wide and one row high; the low four bits of the attribute choose the
// column, the high four the row. Attribute 78 (4Eh) gives column 15 + 3 * 14 = 57 and row 7 + 4 =
// 11.
int CellCol(int attr) { return kGridCol + 3 * (attr % 16); }
int CellRow(int attr) { return kGridRow + attr / 16; }

// The 3 x 3 frame over a cell and the rows above and below it, with the cells it covers.
class PickCursor {
 public:
  void Draw(int attr) {
    col_ = CellCol(attr);
    row_ = CellRow(attr);
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx) {
        const int c = col_ + dx, r = row_ - 1 + dy;
        // Saved before the frame goes up: it overlaps neighbouring cells, whose characters and
        // attributes would otherwise be lost.
        saved_[static_cast<std::size_t>(dy * 3 + dx)] = {ui::ReadScreenChar(c, r), ui::ReadScreenAttr(c, r)};
      }
    const unsigned char grey = ui::MakeAttr(7, 0);
    ui::PutText(col_, row_ - 1, grey, "\xDA\xC4\xBF");
    // Only the two sides are drawn in this row, so the middle character keeps the cell's own
    // attribute for ShowAttributeLine and PickAttribute to read.
    ui::PutText(col_, row_, grey, "\xB3");
    ui::PutText(col_ + 2, row_, grey, "\xB3");
    ui::PutText(col_, row_ + 1, grey, "\xC0\xC4\xD9");
  }
  void Remove() {
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx) {
        const auto& [ch, attr] = saved_[static_cast<std::size_t>(dy * 3 + dx)];
        ui::PutText(col_ + dx, row_ - 1 + dy, attr, std::string(1, ch));
      }
  }

 private:
  int col_ = 0, row_ = 0;
  std::array<std::pair<char, unsigned char>, 9> saved_{};
};

void ShowAttributeLine(int attr) {
  // The attribute as it stands on the screen, under the middle of the cursor.
  const unsigned char shown = ui::ReadScreenAttr(CellCol(attr) + 1, CellRow(attr));
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = " Attribut: ";
  text += kHex[shown >> 4];
  text += kHex[shown & 0x0F];
  text += ' ';
  ui::PutTextBetween(kLeft, kRight, kBottom, Colours.ListColour.Fg, Colours.ListColour.Bg, text);
}

bool IsYes(ui::Key key) { return key == 'J' || key == 'j' || key == ui::KeyEnter || key == ui::KeyMouseLeft; }

}  // namespace

std::uint8_t MovePickCursor(std::uint8_t attr, unsigned char key) {
  const int row = attr / 16, col = attr % 16;
  int r = row, c = col;
  switch (key) {
    case ui::KeyUp:
    case ui::KeyMouseUp: r = (row + 15) % 16; break;
    case ui::KeyDown:
    case ui::KeyMouseDown: r = (row + 1) % 16; break;
    case ui::KeyRight:
    case ui::KeyMouseRightward:
      // Left and Right wrap inside their row (1Fh goes to 10h), except at the two ends of the
      // grid, where 255 steps to 0 and 0 to 255.
      if (attr == 255) return 0;
      c = (col + 1) % 16;
      break;
    case ui::KeyLeft:
    case ui::KeyMouseLeftward:
      if (attr == 0) return 255;
      c = (col + 15) % 16;
      break;
    case ui::KeyHome: c = 0; break;
    case ui::KeyEnd: c = 15; break;
    case ui::KeyPgUp: r = 0; break;
    case ui::KeyPgDn: r = 15; break;
    default: break;
  }
  return static_cast<std::uint8_t>(r * 16 + c);
}

PickResult PickAttribute(std::string_view label, int fg, int bg) {
  const ColourPair frame = Colours.MainMenuFrameColour;
  ui::OpenWindow(kLeft, kTop, kRight, kBottom, frame.Fg, frame.Bg, ui::WindowStyle);
  ui::PutTextBetween(kLeft, kRight, kTop, 7, ui::PalBlue, " Auswahl mit Cursor+Enter, Abbruch mit ESC,F10. ");
  ui::PutTextBetween(kLeft, kRight, 5, fg, bg, label);
  for (int n = 0; n < 256; ++n) ui::PutText(CellCol(n), CellRow(n), static_cast<unsigned char>(n), " X ");

  std::uint8_t attr = 7;
  PickCursor cursor;
  PickResult result;
  for (;;) {
    cursor.Draw(attr);
    ShowAttributeLine(attr);
    const ui::Key key = ui::ReadKey();
    if (key == ui::KeyEnter || key == ui::KeyMouseLeft) {
      result = {PickOutcome::Chosen, ui::ReadScreenAttr(CellCol(attr) + 1, CellRow(attr))};
      break;
    }
    if (key == ui::KeyEsc || key == ui::KeyMouseRight) {
      result = {PickOutcome::Skipped, attr};
      break;
    }
    if (key == ui::KeyF10) {
      return {PickOutcome::Aborted, attr};
    }
    // Must come before the next Draw: saved_ holds one position only, and drawing again first
    // would lose what the old frame covers.
    cursor.Remove();
    attr = MovePickCursor(attr, key);
  }
  ui::CloseWindow();
  return result;
}

void ColourEditor() {
  bool aborted = false;
  for (std::size_t i = 0; i < kColourRoleCount && !aborted; ++i) {
    ColourPair& role = RoleAt(Colours, i);
    const PickResult pick = PickAttribute(RoleLabel(i), role.Fg, role.Bg);
    switch (pick.Outcome) {
      case PickOutcome::Chosen:
        // Bit 7 goes with the foreground and bits 4 to 6 form the background: CEh becomes Fg 8Eh
        // (14 plus blinking) and Bg 4.
        role.Fg = static_cast<std::uint8_t>(pick.Attr & 0x8F);
        role.Bg = static_cast<std::uint8_t>((pick.Attr >> 4) & 0x07);
        DistributeColours();
        break;
      case PickOutcome::Skipped: break;
      case PickOutcome::Aborted: aborted = true; break;
    }
  }
  // Asked after an abort too, since roles chosen before F10 are already in force.
  const ui::Key answer = ui::MessageBox(11, std::string("  Einstellungen sichern [J/N] ?  ") + '\x02', "", "",
                                        Colours.SubBarColour.Fg, Colours.ListBarColour.Fg,
                                        Colours.ListBarColour.Bg, false, 0);
  if (aborted) ui::CloseWindow();
  if (!IsYes(answer)) return;
  const ui::Key ended = static_cast<ui::Key>(AskConfigFileName(".COL"));
  if (ended == ui::KeyEnter || ended == ui::KeyMouseLeft) WriteColourFile();
}

}  // namespace config
