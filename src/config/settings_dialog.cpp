/*
 * Leads the user through the settings in one window, field after field, and then offers to write
 * them to the configuration file. Each field is edited as a copy and goes into Session as soon as
 * it is accepted, so leaving early or declining to save keeps the values already entered for this
 * run. Two ui globals steer the flow: LastExitKey tells how the latest field ended, and AbortAll,
 * tested between fields, ends the whole sequence.
 */
#include "config/settings_dialog.h"

#include "config/colours.h"
#include "config/config_services.h"
#include "config/main_config.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace config {

using namespace text::literals;
using config::Session;

namespace {

constexpr int kTitleRow = 15;
constexpr int kFieldRow = 17;
constexpr int kFieldCol = 7;
constexpr int kFieldLength = 70;

// Looks at the key that ended the latest input, so it must be called before another field is read.
// Cancelling a field only drops its text; leaving the dialog depends on AbortAll.
bool Cancelled() {
  const ui::Key k = ui::LastExitKey;
  return k == ui::KeyEsc || k == ui::KeyF10 || k == ui::KeyMouseRight;
}

bool IsYes(ui::Key key) {
  return key == 'J' || key == 'j' || key == ui::KeyEnter || key == ui::KeyMouseLeft;
}

// Both rows are blanked first, or the rest of a longer title or value from the previous field
// would stay visible.
void ShowField(std::string_view title) {
  const ColourPair bar = Colours.ListBarColour, frame = Colours.ListFrameColour;
  ui::BlankArea(3, kTitleRow, 78, kTitleRow, bar.Fg, bar.Bg);
  ui::BlankArea(3, kFieldRow, 78, kFieldRow, bar.Fg, bar.Bg);
  ui::PutTextBetween(2, 79, kTitleRow, frame.Fg, frame.Bg, title);
  ui::PutTextColours(4, kFieldRow, bar.Fg, bar.Bg, "»» "_dos);
}

// A field over a copy; true when the field stored a value. A value longer than the field would
// be cut by it: the field then starts empty, and leaving it empty keeps the value whole.
bool EditValue(std::string& value, bool upper, int length = kFieldLength, int col = kFieldCol) {
  // A 75-character path in a 70-column field starts empty; typing replaces it, blanks or nothing
  // leave it as it was.
  const bool tooLong = value.size() > static_cast<std::size_t>(length);
  std::string text = tooLong ? std::string() : value;
  if (upper)
    ui::ReadTextUpper(col, kFieldRow, length, text);
  else
    ui::ReadText(col, kFieldRow, length, text);
  if (Cancelled()) return false;
  // Only an overlong value is protected here. A shorter one that the user empties is stored as
  // empty with true, and the caller decides what empty means.
  if (tooLong && text::Strip(text, text::StripMode::Both).empty()) return false;
  value = text;
  return true;
}

bool EditUpper(std::string& value, int length = kFieldLength, int col = kFieldCol) {
  return EditValue(value, true, length, col);
}

// Lister, editor and scanner: a typed path becomes the configured value, an empty one restores it.
void EditProgramPath(std::string_view title, std::string& path, std::string& configured) {
  ShowField(title);
  std::string value = path;
  if (!EditUpper(value)) return;
  value = text::Strip(value, text::StripMode::Both);
  if (value.empty()) {
    path = configured;
  } else {
    path = value;
    // Both change together, so emptying the field later brings back the path confirmed last.
    configured = value;
  }
}

// Fields 1 to 10; false when F10 ended the dialog before field 10 was reached.
bool EditFields() {
  ShowField("        Verzeichnis für Archive :       "_dos);
  for (;;) {
    std::string dir = text::StripSlash(Session.ArchiveDir);
    // Not stored is not the same as cancelled: an overlong directory left empty is not stored but
    // still goes through the directory check, while a cancel leaves the loop without it.
    const bool stored = EditUpper(dir);
    if (Cancelled()) break;
    if (stored) {
      dir = text::Strip(dir, text::StripMode::Both);
      Session.ArchiveDir = dir.empty() ? Session.ConfiguredArchiveDir : dir;
      Session.ConfiguredArchiveDir = Session.ArchiveDir;
    }
    if (ConfirmDirectoryPath(Session.ArchiveDir, true)) break;
  }
  if (ui::AbortAll) return false;

  ShowField(" Name der Drucker-Schnittstelle (Gerätename): "_dos);
  std::string printer = Session.PrinterName;
  if (EditUpper(printer)) {
    printer = text::Strip(printer, text::StripMode::Both);
    Session.PrinterName = printer.empty() ? Session.ConfiguredPrinterName : printer;
    // This can rewrite the name as well as the port: LPT2: becomes LPT2 with port 1. The
    // configured name is therefore copied only afterwards.
    DerivePrinterPort(Session);
    Session.ConfiguredPrinterName = Session.PrinterName;
  }
  if (ui::AbortAll) return false;

  EditProgramPath(" Name des LIST-Programmes (kompletter Pfad): ", Session.ListerPath, Session.ConfiguredListerPath);
  if (ui::AbortAll) return false;

  ShowField("     Standardarchiv (ohne Extension) :      ");
  ui::BlankArea(kFieldCol, kFieldRow, kFieldCol + 71, kFieldRow, Colours.ListBarColour.Fg, Colours.ListBarColour.Bg);
  std::string name = text::BaseName(Session.ArchiveName);
  if (EditUpper(name, 8)) {
    name = text::Strip(name, text::StripMode::Both);
    // A typed NEU.ARJ fits the 8 columns and is split into name and extension. For an emptied
    // field the call returns false and the current archive stays, so the result needs no test.
    SetArchiveNameAsTyped(name);
  }
  if (ui::AbortAll) return false;

  ShowField(" Standard-Dateispezifikation (Wildcards erlaubt): ");
  std::string pattern = Session.FileSpec;
  if (EditUpper(pattern)) {
    pattern = text::Strip(pattern, text::StripMode::Both);
    // There is no configured pattern to fall back on, so an emptied field keeps the current one.
    if (!pattern.empty()) Session.FileSpec = pattern;
  }
  if (ui::AbortAll) return false;

  ShowField("               Quellverzeichnis :                 ");
  for (;;) {
    ui::PutTextColours(4, kFieldRow, Colours.ListBarColour.Fg, Colours.ListBarColour.Bg, "»» "_dos);
    std::string source = Session.SourcePath;
    const bool stored = EditUpper(source);
    if (Cancelled()) break;
    // Unlike the archive directory, an empty source path is a value of its own and is stored as
    // such.
    if (stored) Session.SourcePath = text::Strip(source, text::StripMode::Both);
    if (ConfirmDirectoryPath(Session.SourcePath, false)) break;
  }
  if (ui::AbortAll) return false;

  EditProgramPath(" Name des Editors (kompletter Pfad): ", Session.EditorPath, Session.ConfiguredEditorPath);
  if (ui::AbortAll) return false;
  EditProgramPath(" Name des Virenscanners (kompletter Pfad): ", Session.ScannerPath, Session.ConfiguredScannerPath);
  if (ui::AbortAll) return false;

  ShowField("           Umgebungsvariable ARJ_SW:          ");
  std::string arjSw = Session.ArjSwValue;
  // Stored as typed, neither upper-cased nor stripped; emptying the field clears the value.
  if (EditValue(arjSw, false)) Session.ArjSwValue = arjSw;
  // Runs after a cancelled field too, then with the unchanged value.
  if (ApplyArjSwHook) ApplyArjSwHook();
  if (ui::AbortAll) return false;

  const ColourPair bar = Colours.ListBarColour, frame = Colours.ListFrameColour;
  ui::PutTextColours(4, kTitleRow, bar.Fg, bar.Bg, std::string(73, ' '));
  ui::PutTextColours(4, kFieldRow, bar.Fg, bar.Bg, std::string(73, ' '));
  ui::PutTextBetween(2, 79, kTitleRow, frame.Fg, frame.Bg, "   Benutzte ARJ-Version   ");
  ui::PutTextColours(34, kFieldRow, bar.Fg, bar.Bg, "»» "_dos);
  std::string version = Session.ArjVersion;
  // Anything other than 2.4 becomes 2.3, so a typed 2.5 is stored as 2.3.
  if (EditUpper(version, 3, 37)) Session.ArjVersion = version == "2.4" ? "2.4" : "2.3";
  // Set again even after a cancel, so the flag and the version text agree.
  Session.ArjVersion24 = Session.ArjVersion == "2.4";
  // AbortAll is not tested after this last field, so F10 here still leads to the question about
  // automatic saving.
  return true;
}

}  // namespace

void SettingsDialog() {
  const ColourPair bar = Colours.ListBarColour;
  ui::OpenWindow(2, 11, 79, 19, bar.Fg, bar.Bg, ui::WindowStyle);
  ui::PutTextBetween(2, 79, 13, bar.Fg, bar.Bg, "  Hilfe : [F1]      Abbruch : [F10]  ");
  // The input settings are shared by all fields of the program; this copy puts them back after the
  // dialog.
  const ui::FieldSettings keep = ui::InputSettings;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  if (SettingsHelpHook) ui::InputSettings.FieldF1Hook = [](ui::Key&) { SettingsHelpHook(); };
  // A value left over from earlier input would end the dialog right after its first field.
  ui::AbortAll = false;

  // When the fields were aborted this question is skipped and AutoSave keeps its value; the
  // question about saving now still follows.
  if (EditFields()) {
    const ColourPair mainBar = Colours.MainBarColour;
    const ui::Key key = ui::MessageBox(
        13, std::string("  Einstellungen bei Programmende automatisch sichern [J/N] ?  ") + '\x02', "", "",
        mainBar.Fg, mainBar.Fg, mainBar.Bg, false, 0);
    Session.AutoSave = IsYes(static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key))));
  }
  ui::InputSettings = keep;
  ui::CloseWindow();
  // Cleared again so that the abort ends with this dialog and does not reach later input.
  ui::AbortAll = false;

  const ui::Key key = ui::MessageBox(15, std::string("  Einstellungen jetzt sichern [J/N] ?  ") + '\x02', "", "",
                                     Colours.SubBarColour.Fg, Colours.ListBarColour.Fg, Colours.ListBarColour.Bg,
                                     false, 0);
  if (!IsYes(static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key))))) return;
  // The result is the key that ended the name input; a cancel there means nothing is written.
  const ui::Key ended = static_cast<ui::Key>(AskConfigFileName(".CNF"));
  if (ended == ui::KeyEsc || ended == ui::KeyF10 || ended == ui::KeyMouseRight) return;
  WriteMainConfig();
}

}  // namespace config
