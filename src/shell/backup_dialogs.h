// The small dialogs the backup, the restore and the forecast share.
#pragma once

#include <string>
#include <string_view>

#include "ui/keys.h"

namespace shell::backup {

// A question at `row`: its first line blue on grey; the key upper-cased.
ui::Key AskBlue(int row, const std::string& line1, const std::string& line2 = {});
// A question whose second line names the answers; the key upper-cased.
ui::Key AskPlain(int row, const std::string& line1, const std::string& line2);
// A warning on red with a blinking first line; the key upper-cased.
ui::Key Warn(int row, const std::string& line1, const std::string& line2, bool pressKeyLine);

// The drive letters with a blank on each side (" A  C  D ").
std::string SpacedLetters(std::string_view letters);
// The window that asks for a drive (" ■■■ Backup ■■■ ", "Ziellaufwerk ? ([Enter] = A:)"): a listed
// letter, A for Enter or the left button when A is there, B also when only A is there (the
// caller takes it as A), 0 for anything else.
char AskDriveWindow(std::string_view title, std::string_view question);

// A one-line window from column `left` to `right` (rows 14 to 16, yellow on blue) with `title`
// in white on row 15 and a field of `length` columns after it, upper-cased when `upper`; the key
// that ended the field.
ui::Key AskInWindow(int left, int right, std::string_view title, int length, bool upper, std::string& text);

// " Zielverzeichnis : " with a field of 50 upper-case characters; the key that ended it.
ui::Key AskDirectory(std::string& dir);

// A name DOS allows as a backup's name: at most 8 characters without a dot or a path; the
// search of a restore may also hold wildcards.
bool IsBackupName(std::string_view name, bool wildcards);

}  // namespace shell::backup
