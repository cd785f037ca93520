// The tool editor (8/1): ten entries of five fields each, F2 back one field, F10 to the end, then
// the save and overwrite questions and TOOLMEN.TOO written again.
#include "config/colours.h"
#include "config/session.h"
#include "dos/files.h"
#include "dos/program.h"
#include "shell/services.h"
#include "shell/tool_menu.h"
#include "shell/tools_file.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

constexpr int kTextCol = 4, kListCol = 5;
constexpr int kTitleRow = 16, kTitleNumberCol = 19, kTitleCol = 24, kTitleLength = 20;
constexpr int kCommandRow = 18, kCommandNumberCol = 25, kCommandCol = 30, kCommandLength = 47;
constexpr int kParamsRow = 20, kParamsCol = 17, kParamsLength = 60;
constexpr int kFlagRow = 22, kWaitCol = 37, kSwapCol = 71;

enum class Field { Title, Command, Params, Wait, Swap };

void DrawTexts() {
  const config::ColourPair bar = config::Colours.ListBarColour, label = config::Colours.ListFrameColour;
  const text::DosText intro[] = {
      "Sie können im folgenden 10 Menüpunkte mit Befehlen/Programmaufrufen frei"_dos,
      "belegen. Abbruch ist jederzeit mit [F10] möglich, ein Feld zurückgehen"_dos,
      "mit [F2] oder rechter Maustaste."_dos,
      "Erforderlich für jeden Punkt sind jeweils 5 Angaben:"_dos,
  };
  const text::DosText items[] = {
      "1. Menütitel"_dos,
      "2. Auszuführender Befehl/Programmname"_dos,
      "3. Erforderliche Parameter (?=Parameter abfragen, %A=Archiv, %D=Datei)"_dos,
      "4. Angabe, ob nach Ausführung gewartet werden soll"_dos,
      "5. Angabe, ob beim Programmaufruf der Speicher freigegeben werden soll"_dos,
  };
  int row = 5;
  for (const text::DosText& line : intro) ui::PutTextColours(kTextCol, row++, bar.Fg, bar.Bg, line);
  for (const text::DosText& line : items) ui::PutTextColours(kListCol, row++, bar.Fg, bar.Bg, line);
  ui::PutTextColours(kTextCol, 14, bar.Fg, bar.Bg, "Für ausführlichere Informationen sehen Sie bitte in die Dokumentation."_dos);
  ui::PutTextColours(kTextCol, kTitleRow, label.Fg, label.Bg, " Menütitel Nr.    »"_dos);
  ui::PutTextColours(kTextCol, kCommandRow, label.Fg, label.Bg, " Befehl/Programm Nr.    »"_dos);
  ui::PutTextColours(kTextCol, kParamsRow, label.Fg, label.Bg, " Parameter »"_dos);
  ui::PutTextColours(kTextCol, kFlagRow, label.Fg, label.Bg, " Nach Ausführung warten ? [J/N] "_dos);
  ui::PutTextColours(42, kFlagRow, label.Fg, label.Bg, " Speicher freigeben ? [J/N] ");
}

// A field's text as it stands before it is edited: the beginning of a longer value, the fill
// character behind a shorter one.
void DrawValue(int col, int row, int length, std::string_view value) {
  const std::string shown(value.substr(0, std::min(value.size(), static_cast<std::size_t>(length))));
  ui::PutText(col, row, ui::MakeAttr(ui::InputSettings.FieldFg, ui::InputSettings.FieldBg),
              text::PadLeft(shown, length, static_cast<char>(ui::InputSettings.FillChar)));
}

void DrawFlag(int col, bool on) {
  ui::PutText(col, kFlagRow, ui::MakeAttr(ui::InputSettings.FieldFg, ui::InputSettings.FieldBg), on ? "J" : "N");
}

void DrawEntry(int n, const ToolEntry& tool) {
  const config::ColourPair label = config::Colours.ListFrameColour;
  const std::string number = text::PadLeft(text::IntToText(n), 2);
  ui::PutTextColours(kTitleNumberCol, kTitleRow, label.Fg, label.Bg, number);
  ui::PutTextColours(kCommandNumberCol, kCommandRow, label.Fg, label.Bg, number);
  DrawValue(kTitleCol, kTitleRow, kTitleLength, tool.ToolTitle);
  DrawValue(kCommandCol, kCommandRow, kCommandLength, tool.ToolCommand);
  DrawValue(kParamsCol, kParamsRow, kParamsLength, tool.ToolParams);
  DrawFlag(kWaitCol, tool.ToolWait);
  DrawFlag(kSwapCol, tool.ToolSwap);
}

// A comma would end the field when the file is read again.
bool CommaRefused(const std::string& value) {
  if (value.find(',') == std::string::npos) return false;
  ui::MessageBox(12, std::string("  Ein Komma ist in diesem Feld nicht erlaubt !  ") + '\x01', "", "", ui::PalYellow,
                 15, ui::PalRed, true, 0);
  return true;
}

// One text field; the key that ended it. A value longer than the field (read from the file) shows
// its beginning and is kept whole unless the user changes the text: a cut command would run
// something else.
ui::Key EditText(int col, int row, int length, bool strip, std::string& value) {
  const std::string shown = value.substr(0, std::min(value.size(), static_cast<std::size_t>(length)));
  std::string typed = shown;
  for (;;) {
    ui::ReadText(col, row, length, typed);
    const ui::Key key = ui::LastExitKey;
    if (key == ui::KeyEsc || key == ui::KeyF10 || typed == shown) return key;
    if (CommaRefused(typed)) continue;
    value = strip ? text::Strip(typed, text::StripMode::Both) : typed;
    DrawValue(col, row, length, value);
    return key;
  }
}

// A flag: "J" or "Y" sets it, "N" clears it, any other key keeps it.
ui::Key EditFlag(int col, bool& flag) {
  ui::GotoCell(col, kFlagRow);
  const ui::Key key = ui::ReadKeyNoMotion();
  if (key == 'J' || key == 'j' || key == 'Y' || key == 'y') flag = true;
  if (key == 'N' || key == 'n') flag = false;
  DrawFlag(col, flag);
  return key;
}

ui::Key EditField(Field field, ToolEntry& tool) {
  switch (field) {
    case Field::Title: return EditText(kTitleCol, kTitleRow, kTitleLength, true, tool.ToolTitle);
    case Field::Command: return EditText(kCommandCol, kCommandRow, kCommandLength, true, tool.ToolCommand);
    case Field::Params: return EditText(kParamsCol, kParamsRow, kParamsLength, false, tool.ToolParams);
    case Field::Wait: return EditFlag(kWaitCol, tool.ToolWait);
    case Field::Swap: return EditFlag(kSwapCol, tool.ToolSwap);
  }
  return ui::KeyEnter;
}

// The fields of the ten entries in order, editing the tools in place.
void EditEntries() {
  const ui::FieldSettings keep = ui::InputSettings;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  ui::InputSettings.ExitKeys.set(ui::KeyF2);
  ui::AbortAll = false;
  ui::CursorNormal();
  std::size_t n = 0;
  Field field = Field::Title;
  while (n < Tools.size()) {
    DrawEntry(static_cast<int>(n) + 1, Tools[n]);
    const ui::Key key = EditField(field, Tools[n]);
    if (key == ui::KeyF10) break;
    if (key == ui::KeyF2 || key == ui::KeyMouseRight) {
      if (field != Field::Title)
        field = static_cast<Field>(static_cast<int>(field) - 1);
      else if (n > 0)
        --n;
      continue;
    }
    if (field == Field::Swap) {
      ++n;
      field = Field::Title;
    } else {
      field = static_cast<Field>(static_cast<int>(field) + 1);
    }
  }
  ui::CursorHidden();
  ui::InputSettings = keep;
  ui::AbortAll = false;
}

// Only "J", "Y", Enter and the left button answer yes.
bool SavingAnswer(ui::Key key) { return key == 'Y' || key == 'y' || IsYes(static_cast<unsigned char>(key)); }

}  // namespace

void EditTools() {
  std::string path = FindToolFile();
  if (path.empty()) path = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), "TOOLMEN.TOO");
  // The package's copy in a directory the user may not write is saved over in the per-user one.
  path = dos::WritableFilePath(path, Session.ProgramDir);
  const bool existed = dos::FileExists(path);

  const config::ColourPair bar = config::Colours.ListBarColour;
  ui::OpenWindow(2, 4, 78, 23, bar.Fg, bar.Bg, ui::WindowStyle);
  DrawTexts();
  EditEntries();
  const ui::Key save = ui::MessageBox(12, std::string("  Einstellungen sichern [J/N] ?  ") + '\x02', "", "",
                                      ui::PalYellow, 15, ui::PalBlue, false, 0);
  ui::CloseWindow();
  ToolsIntoMenu();  // the edited entries hold whether they are saved or not
  if (!SavingAnswer(save)) return;
  if (existed) {
    const ui::Key overwrite =
        ui::MessageBox(11, "  Vorhandene Datei TOOLMEN.TOO überschreiben [J/N] ?  "_dos + '\x02', "", "",
                       ui::PalYellow, 15, ui::PalBlue, false, 0);
    if (!SavingAnswer(overwrite)) return;
  }
  if (const int error = dos::WriteWholeFile(path, FormatToolFile(Tools)); error != 0) ShowDosError(error);
}

}  // namespace shell
