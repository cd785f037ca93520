/*
 * Shows the questions and warnings of the backup as message boxes or small windows and hands the
 * answer back as a key. Each window is opened and closed within one call, so nothing stays on the
 * screen. Whether a key means yes or cancel is left to the caller.
 */
#include "shell/backup_dialogs.h"

#include "dos/drives.h"
#include "dos/system.h"
#include "shell/arj_dialogs.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell::backup {

using namespace text::literals;

namespace {

using ui::kWhite;
constexpr int kDirField = 50;

ui::Key Upper(ui::Key key) { return static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key))); }

}  // namespace

// Differs from AskPlain only in the mark \x02 at the end of the first line.
ui::Key AskBlue(int row, const std::string& line1, const std::string& line2) {
  return Upper(ui::MessageBox(row, line1 + '\x02', line2, "", ui::PalYellow, kWhite, ui::PalBlue, false, 0));
}

ui::Key AskPlain(int row, const std::string& line1, const std::string& line2) {
  return Upper(ui::MessageBox(row, line1, line2, "", ui::PalYellow, kWhite, ui::PalBlue, false, 0));
}

ui::Key Warn(int row, const std::string& line1, const std::string& line2, bool pressKeyLine) {
  return Upper(ui::MessageBox(row, line1 + '\x01', line2, "", ui::PalYellow, kWhite, ui::PalRed, pressKeyLine, 0));
}

std::string SpacedLetters(std::string_view letters) {
  std::string spaced;
  for (const char letter : letters) spaced += std::string(" ") + letter + " ";
  return spaced;
}

char AskDriveWindow(std::string_view title, std::string_view question) {
  const std::string letters = dos::DriveLetters();
  ui::OpenWindow(15, 11, 65, 18, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextColours(16, 13, ui::PalYellow, ui::PalBlue, text::PadCentre(title, 49));
  ui::PutTextBetween(16, 64, 15, kWhite, ui::PalBlue, question);
  ui::PutTextBetween(16, 64, 17, kWhite, ui::PalBlue, SpacedLetters(letters));
  const ui::Key key = ui::ReadKeyUpper();
  ui::CloseWindow();
  // Enter stands for A only when A is listed; otherwise the result is 0, which AskTarget takes as
  // the end of the backup.
  if (key == ui::KeyEnter || key == ui::KeyMouseLeft) return letters.find('A') != std::string::npos ? 'A' : 0;
  // The range is checked before the cast, so a key code outside A to Z cannot turn into a drive
  // letter when it is cut to a char.
  if (key >= 'A' && key <= 'Z' && letters.find(static_cast<char>(key)) != std::string::npos) return static_cast<char>(key);
  // A single floppy drive answers to B as well, as on DOS.
  if (key == 'B' && dos::IsFloppy('A')) return 'B';
  return 0;
}

// The text is edited in place, so callers look at the returned key before they use it.
ui::Key AskInWindow(int left, int right, std::string_view title, int length, bool upper, std::string& text) {
  ui::OpenWindow(left, 14, right, 16, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextColours(left + 2, 15, kWhite, ui::PalBlue, title);
  // The title's size in bytes is its width here, so it needs one byte per character, as the _dos
  // literals have. For AskDirectory the title has 19 characters: the field starts at column 2 + 2
  // + 19 = 23 and its 50 columns end at 72, inside the right edge at 78.
  const int fieldCol = left + 2 + static_cast<int>(title.size());
  if (upper) ui::ReadTextUpper(fieldCol, 15, length, text);
  else ui::ReadText(fieldCol, 15, length, text);
  const ui::Key key = ui::LastExitKey;
  ui::AbortAll = false;
  ui::CursorHidden();
  ui::CloseWindow();
  return key;
}

ui::Key AskDirectory(std::string& dir) { return AskInWindow(2, 78, " Zielverzeichnis : ", kDirField, true, dir); }

bool IsBackupName(std::string_view name, bool wildcards) {
  if (name.empty() || name.size() > 8) return false;
  for (const char c : name) {
    // Compared as unsigned, so code page characters from 0x80 up, such as umlauts, pass; as a
    // signed char they would be negative and fall below 0x21.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || std::string_view(".\"/\\[]:|<>+=;,").find(c) != std::string_view::npos) return false;
    if (!wildcards && (c == '*' || c == '?')) return false;
  }
  return true;
}

}  // namespace shell::backup
