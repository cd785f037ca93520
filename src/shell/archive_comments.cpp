// Menus 6/4, 6/5 and 6/6: comments of files and of the archive, typed in ARJ, taken from a text
// file or written out into the file "!".
#include "config/colours.h"
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_run.h"
#include "shell/dos_shell.h"
#include "shell/maintenance.h"
#include "shell/scoped.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

constexpr std::string_view kCommentOut = "!";

// The name of the comment file; false when the field was left with a cancel key.
bool AskCommentFileName(std::string& name) {
  const config::ColourRoles& c = config::Colours;
  ui::OpenWindow(2, 12, 78, 19, c.ListFrameColour.Fg, c.ListFrameColour.Bg, ui::WindowStyle);
  const int fg = c.StatusHeadingColour.Fg, bg = c.StatusHeadingColour.Bg;
  ui::PutTextBetween(3, 77, 14, fg, bg, " Geben Sie bitte den Namen einer ASCII-Datei ein : ");
  ui::PutTextBetween(3, 77, 15, fg, bg, "      (Dateiname 'NUL' löscht den Kommentar)       "_dos);
  ui::PutTextColours(5, 17, c.ListBarColour.Fg, c.ListBarColour.Bg, "»» "_dos);
  const int fieldFg = ui::InputSettings.FieldFg, fieldBg = ui::InputSettings.FieldBg;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  ui::CursorNormal();
  ui::ReadTextUpper(8, 17, 68, name);
  ui::CursorHidden();
  ui::InputSettings.FieldFg = fieldFg;
  ui::InputSettings.FieldBg = fieldBg;
  ui::CloseWindow();
  const bool cancelled = IsCancelKey(ui::LastExitKey);
  ui::AbortAll = false;
  return !cancelled && !name.empty();
}

void RunEditorOn(const std::string& name) {
  if (!dos::FileExists(Session.EditorPath)) {
    FileNotFoundBox(text::NamePart(Session.EditorPath));
    return;
  }
  ui::CursorNormal();
  // The file is one word, also when its name holds a blank.
  RunSystemCommand(Session.EditorPath + " " + ArjWord(name));
  ui::CursorHidden();
}

// ARJ asks for the archive comment in the terminal.
void TypedArchiveComment() {
  SessionSettings& s = Session;
  Restore<std::string> subdir(s.SubdirSwitch), sfx(s.SfxSwitch);
  s.SubdirSwitch.clear();
  s.SfxSwitch.clear();
  ClearForChild();
  ui::CursorNormal();
  const int code = RunArj(TypedCommentCommandPart());
  ui::WriteLine();
  ui::AnyKeyPrompt(ui::PalYellow, ui::PalBlue, 0);
  ui::ResumeScreen();
  if (code > 0) ArjFailureBox(code);
}

}  // namespace

void CommentFiles() {
  SessionSettings& s = Session;
  if (!ArjAvailable()) return;
  Restore<std::string> subdir(s.SubdirSwitch), sfx(s.SfxSwitch);
  s.SubdirSwitch.clear();
  s.SfxSwitch.clear();
  ClearForChild();
  ui::CursorNormal();
  // No pause after a good run (ARJ asked for the comments), but a failure is not passed over.
  if (const int code = RunArj(FileCommentsCommandPart()); code > 0) ArjFailureBox(code);
  ui::ResumeScreen();
}

void CommentFromFile() {
  if (!ArjAvailable()) return;
  std::string name;
  for (;;) {
    name.clear();
    if (!AskCommentFileName(name)) return;
    if (name == "NUL") break;
    const ui::Key key = ui::MessageBox(11, "  Geben Sie nun bitte den gewünschten Text ein  "_dos,
                                       "und sichern Sie ihn mit der Taste [F7] oder",
                                       "dem entsprechenden Befehl Ihres Editors.", ui::PalYellow, 15, ui::PalBlue, true, 0);
    if (IsCancelKey(key)) return;
    // ARJ runs in the source path: it gets the file the editor wrote here by its full path.
    name = dos::FullDosPath(name);
    RunEditorOn(name);
    ClearForChild();
    if (!IsYes(ui::MessageBox(11, "   Datei einbinden ?   \2", "[J/N]\1", "", ui::PalYellow, 15, ui::PalBlue, false, 0))) {
      TypedArchiveComment();
      return;
    }
    if (dos::FileExists(name)) break;
    if (IsCancelKey(ui::MessageBox(11, "  Kommentar-Datei nicht gefunden !  \1", "", "", ui::PalYellow, 15, ui::PalRed,
                                   true, 0)))
      return;
  }
  Restore<std::string> sfx(Session.SfxSwitch);
  Session.SfxSwitch.clear();
  ClearForChild();
  ui::CursorNormal();
  if (const int code = RunArj(CommentFromFileCommandPart(name)); code > 0) ArjFailureBox(code);
  ui::ResumeScreen();
}

void CommentToFile() {
  if (!dos::FileExists(ArchivePath())) {
    ui::MessageBox(11, "  ■■■ Archiv existiert nicht! ■■■  \1"_dos, "", "", ui::PalYellow, 15, ui::PalRed, true, 0);
    return;
  }
  if (!ArjAvailable()) return;
  if (dos::EntryExists(kCommentOut)) {
    const ui::Key key = ui::MessageBox(11, "  Vorhandene Datei \"!\" überschreiben [J/N] ?  "_dos, "", "", ui::PalYellow,
                                       15, ui::PalBlue, false, 0);
    if (!IsYes(key) && key != 'Y' && key != 'y') return;
  }
  const int code = RunArjLineDirect(CommentToFileLine());
  // ARJ's output went to NUL: nothing of it is left to read before a box.
  ui::ResumeScreen();
  if (code != 0) {
    if (code > 0) ArjFailureBox(code);
    return;
  }
  if (dos::FileSizeOf(kCommentOut) > 5) {
    ui::MessageBox(11, "  ■■■ Kommentardatei \"!\" erzeugt! ■■■  "_dos, "", "", ui::PalYellow, 15, ui::PalBlue, true, 0);
  } else {
    ui::MessageBox(11, "  ■■■ Kein Archivkommentar vorhanden! ■■■  \1"_dos, "", "", ui::PalYellow, 15, ui::PalRed, true,
                   0);
    dos::DeleteFile(kCommentOut);
  }
}

}  // namespace shell
