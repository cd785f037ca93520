/*
 * Gives the shell its message boxes, yes/no question, pause after a child program and search for
 * ARJ, as thin functions over the ui, dos and config layers. They share state through Session:
 * LocateArj sets ArjPath and ArjMissing, and ArjAvailable later tests only that flag, so a search
 * must have run before its answer means anything. PauseAfterRun picks its form from
 * Session.ScreenSaver and in both cases ends by emptying the key buffer and resuming the screen.
 */
#include "shell/services.h"

#include <random>

#include "config/colours.h"
#include "config/config_services.h"
#include "dos/errors.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/locate.h"
#include "shell/clock.h"
#include "config/session.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

bool IsYes(unsigned char key) {
  return key == 'J' || key == 'j' || key == ui::KeyEnter || key == ui::KeyMouseLeft;
}

ui::Key AskQuestion(int row, const std::string& question) {
  const ui::Key key = ui::MessageBox(row, question + '\x02', "", "", ui::PalYellow, 15, ui::PalBlue, false, 0);
  return static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key)));
}

void FileNotFoundBox(std::string_view name) {
  std::string line = "   ■■■ Datei "_dos;
  // Twelve characters hold a full 8.3 name (8 + 1 + 3); a longer name is cut so that the box keeps
  // its width.
  line += name.substr(0, 12);
  line += " nicht gefunden ! ■■■   "_dos;
  line += '\x01';
  ui::MessageBox(10, line, "", "", ui::PalYellow, 15, ui::PalRed, true, 0);
}

void NotAvailableBox() {
  ui::MessageBox(11, "  ■■■ Diese Funktion ist in dieser Version noch nicht verfügbar ■■■  "_dos, "", "",
                 ui::PalYellow, ui::PalYellow, ui::PalBlue, true, 0);
}

void PauseAfterRun(int fg, int bg, int ms) {
  ui::CursorHidden();
  if (Session.ScreenSaver) {
    // The clock would otherwise be drawn on the black screen; its earlier state comes back after
    // the loop.
    bool clockWasHidden = ClockPos.Hidden;
    ClockPos.Hidden = true;
    ui::ClearInColours(0, 0);
    std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
    const std::string_view text = "Bitte Taste drücken..."_dos;
    while (!ui::KeyPressed() && !ui::CurrentBackend().ScriptExhausted()) {
      // Columns run from 1 to 55 and rows from 1 to 23. The text is 22 characters long, so at
      // column 55 it ends in column 76 and does not wrap.
      int col = 1 + static_cast<int>(random() % 55), row = 1 + static_cast<int>(random() % 23);
      ui::PutTextReveal(col, row, text);
      ui::CurrentBackend().Sleep(100);
      // The 22 blanks match the length of the text; a longer text would leave its tail on the
      // screen.
      ui::PutTextColours(col, row, 0, 0, std::string(22, ' '));
      ui::UpdateScreen();
    }
    ClockPos.Hidden = clockWasHidden;
  } else {
    // The same line as AnyKeyPrompt, which also asks under a child's output still on the terminal.
    ui::AnyKeyPrompt(fg, bg, ms);
    ui::CursorHidden();
  }
  ui::FlushKeys();
  ui::ResumeScreen();
}

void LocateArj() {
  std::string own = text::JoinPath(Session.ProgramDir, "ARJ.EXE");
  if (dos::FileExists(own)) {
    Session.ArjPath = own;
  } else {
    Session.ArjPath = SearchFile("ARJ.EXE");
  }
  Session.ArjMissing = Session.ArjPath.empty();
  if (Session.ArjMissing) FileNotFoundBox("ARJ.EXE");
}

bool ArjAvailable() {
  if (!Session.ArjMissing) return true;
  FileNotFoundBox("ARJ.EXE");
  return false;
}

bool AllocListBuffer() { return true; }

void ClearForChild() { ui::ClearInColours(7, ui::PalBlue); }

void ShowDosError(int number) { config::ShowDosErrorBox(number); }

void CreateDirectoryPrompt() {
  const config::ColourRoles& c = config::Colours;
  ui::OpenWindow(2, 19, 78, 21, c.ListFrameColour.Fg, c.ListFrameColour.Bg, ui::WindowStyle);
  ui::PutTextColours(4, 20, c.ListBarColour.Fg, c.ListBarColour.Bg, " Verzeichnis : ");
  std::string dir;
  ui::ReadTextUpper(20, 20, 57, dir);
  bool cancelled = ui::LastExitKey == ui::KeyEsc || ui::LastExitKey == ui::KeyF10 ||
                   ui::LastExitKey == ui::KeyMouseRight;
  // F10 sets AbortAll to end a whole dialog; it is cleared so that it ends this prompt and not the
  // caller's next fields.
  ui::AbortAll = false;
  if (!cancelled) ShowDosError(dos::MakePath(dir));
  ui::CloseWindow();
}

}  // namespace shell
