/*
 * Shows archives in a framed window on the text screen and turns the user's keys into the answers
 * RunLupe needs. ShowArchive opens a window, feeds lines into a TextPane and stops at Prompt after
 * each full page and again under the totals. F10 makes it or NotAnArchive return false, which ends
 * the walk over the files. Start must run before Finish, because Finish goes back to the cursor
 * position and window count that Start recorded.
 */
#include "viewer/screen_presenter.h"

#include <array>

#include "text/cp437.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"
#include "viewer/entry_line.h"
#include "viewer/text_pane.h"

namespace viewer {

using namespace text::literals;

namespace {

using ui::kWhite;
constexpr int kPromptRow = 24;
constexpr int kTotalsRow = 23;
constexpr std::string_view kHeading =
    "  Dateiname:       Datum:     Original:   Komp.:    Rate:        Methode:  ";

// Writes a prompt on the window's bottom row, reads a key and puts the frame back.
ui::Key Prompt(std::string_view text) {
  // The whole row is saved with its attributes, because the prompt overwrites part of the window
  // frame. Screen columns count from 1 and the array from 0, hence col - 1.
  std::array<ui::Cell, ui::kScreenCols> saved{};
  for (int col = 1; col <= ui::kScreenCols; ++col)
    saved[static_cast<std::size_t>(col - 1)] = {static_cast<unsigned char>(ui::ReadScreenChar(col, kPromptRow)),
                                                 ui::ReadScreenAttr(col, kPromptRow)};
  ui::PutTextBetween(2, 78, kPromptRow, ui::PalYellow, ui::PalBlue, text);
  const ui::Key key = ui::ReadKeyNoMotion();
  for (int col = 1; col <= ui::kScreenCols; ++col) {
    const ui::Cell& cell = saved[static_cast<std::size_t>(col - 1)];
    const char ch = static_cast<char>(cell.ch);
    ui::PutText(col, kPromptRow, cell.attr, std::string_view(&ch, 1));
  }
  return key;
}

}  // namespace

void ScreenPresenter::Start() {
  cursorCol_ = ui::CursorCol();
  cursorRow_ = ui::CursorRow();
  // Windows already open at this point belong to someone else, and Finish closes only those above
  // this count.
  windowsAtStart_ = ui::OpenWindowCount();
  ui::CursorHidden();
}

void ScreenPresenter::NoMatchingFile() {
  std::string line1("  Keine entsprechende(n) Datei(en) gefunden !  ");
  line1 += '\1';
  ui::MessageBox(10, line1, "", "", ui::PalYellow, ui::PalYellow, ui::PalRed, true, 0);
}

bool ScreenPresenter::NotAnArchive(const std::string& name) {
  std::string line1 = name + " : keine Archiv-Datei !";
  line1 += '\1';
  std::string line2("  Bitte Taste drücken (F10 = Abbruch)...  "_dos);
  line2 += '\2';
  const ui::Key key = ui::MessageBox(10, line1, line2, "", ui::PalYellow, kWhite, ui::PalRed, false, 0);
  return key != ui::KeyF10;
}

bool ScreenPresenter::ShowArchive(const std::string& name, ArchiveLines& lines) {
  ui::OpenWindow(2, 2, 78, 24, kWhite, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(3, 77, 2, kWhite, ui::PalBlue, " " + name + " ");
  ui::PutTextColours(3, 3, ui::PalYellow, ui::PalRed, kHeading);
  // The pane has 19 rows, 5 to 23, one more than a page. After each line its last row is blank
  // again, so the totals written on row 23 cover no entry.
  TextPane pane(5, 5, 76, 23, ui::PalYellow, ui::PalBlue);

  int lineCounter = 1;
  std::string line;
  while (lines.Next(line)) {
    pane.WriteLine(line);
    // The counter starts at 1, so the 18th line raises it to 19 and brings up the prompt.
    if (++lineCounter <= kPageLines) continue;
    const ui::Key key = Prompt(" Mehr? (ESC = Nächste, F10 = Abbruch) ... "_dos);
    // Esc and the right mouse button leave only this archive and return true; F10 returns false.
    if (key == ui::KeyEsc || key == ui::KeyMouseRight || key == ui::KeyF10) {
      lines.Close();
      ui::CloseWindow();
      return key != ui::KeyF10;
    }
    lineCounter = 1;
  }

  const std::string totals = TotalsText(lines.TotalUncompressed(), lines.TotalCompressed());
  lines.Close();
  ui::PutTextBetween(2, 78, kTotalsRow, ui::PalYellow, ui::PalRed, text::PadCentre(totals, 75));
  const ui::Key key = Prompt(" Bitte Taste drücken (F10 = Abbruch)... "_dos);
  ui::CloseWindow();
  return key != ui::KeyF10;
}

void ScreenPresenter::Finish() {
  while (ui::OpenWindowCount() > windowsAtStart_) ui::CloseWindow();
  ui::FullWindow();
  ui::CursorNormal();
  ui::GotoCell(cursorCol_, cursorRow_);
}

}  // namespace viewer
