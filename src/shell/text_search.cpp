// Text search in the current archive (5/4): ARJ's "w" command, its output split into the lines
// of the text and shown with the lister, or ARJ's own display without a lister.
#include "shell/text_search.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "config/colours.h"
#include "config/session.h"
#include "dos/errors.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/archive_boxes.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/dos_shell.h"
#include "shell/main_loop.h"
#include "shell/scoped.h"
#include "shell/search_output.h"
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

bool SearchTextRefused(std::string_view text) {
  // A quote would end ARJ's quoted switch, and the rest would be read as names and switches.
  if (text.find('"') == std::string_view::npos) return false;
  ui::MessageBox(12, std::string("  Der Suchstring darf kein Anführungszeichen enthalten !  "_dos) + '\x01', "", "",
                 ui::PalYellow, 15, ui::PalRed, true, 0);
  return true;
}

// The search text field over SearchString; false when it was left with Esc, F10 or the right button.
bool AskSearchText() {
  const config::ColourRoles& c = config::Colours;
  ui::OpenWindow(2, 14, 78, 20, c.ListFrameColour.Fg, c.ListFrameColour.Bg, ui::WindowStyle);
  ui::PutTextBetween(2, 78, 16, c.StatusHeadingColour.Fg, c.StatusHeadingColour.Bg,
                     " Geben Sie bitte den Suchstring ein : ");
  ui::PutTextColours(5, 18, c.ListBarColour.Fg, c.ListBarColour.Bg, "»» "_dos);
  const ui::FieldSettings keep = ui::InputSettings;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  bool typed = false;
  for (;;) {
    ui::CursorNormal();
    ui::ReadText(8, 18, 68, Session.SearchString);
    ui::CursorHidden();
    const ui::Key key = ui::LastExitKey;
    if (key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight) break;
    if (SearchTextRefused(Session.SearchString)) continue;
    typed = true;
    break;
  }
  ui::InputSettings = keep;
  ui::AbortAll = false;
  ui::CloseWindow();
  return typed;
}

char AskContextDigit() {
  const ui::Key key = ui::MessageBox(11, std::string("  Kontext anzeigen ?  ") + '\x02', std::string("[J/N]") + '\x01',
                                     "", ui::PalYellow, 15, ui::PalBlue, false, 0);
  return IsYes(static_cast<unsigned char>(key)) ? '2' : '0';
}

// 0, or the DOS error of reading the search file or writing the work file.
int SplitIntoWorkFile(const std::string& searchFile, const std::string& workFile) {
  std::ifstream in(dos::HostPathOf(searchFile), std::ios::binary);
  if (!in) return dos::DosErrorFromErrno(errno, true);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string lines;
  // LF line ends: the lister is a program of the host.
  for (const std::string& line : SearchResultLines(output)) lines += line + "\n";
  return dos::WriteWholeFile(workFile, lines);
}

// With a lister: ARJ's output into the search file, split, and shown.
void SearchIntoLister(char contextDigit, const TempFile& searchFile, const TempFile& workFile) {
  WaitWindow("■■■ Die Suche kann einen Moment dauern ! ■■■"_dos);
  RunArjLineDirect(SearchLine(searchFile.path, contextDigit));
  const int error = SplitIntoWorkFile(searchFile.path, workFile.path);
  ui::CloseWindow();
  ui::CursorNormal();
  if (error != 0) {
    ShowDosError(error);
    return;
  }
  dos::DeleteFile(searchFile.path);
  if (!dos::RenameFile(workFile.path, searchFile.path)) {
    ShowDosError(dos::LastDosError);
    return;
  }
  RunSystemCommand(Session.ListerPath + " " + searchFile.path);
  ui::CursorHidden();
  ui::ResumeScreen();
}

// Without a lister: ARJ shows the hits on the screen.
void SearchOnScreen(char contextDigit) {
  ClearForChild();
  Restore<std::string> sfx(Session.SfxSwitch);
  Session.SfxSwitch.clear();
  ui::CursorNormal();
  RunArj(SearchCommandPart(contextDigit));
  ui::WriteLine();
  ui::AnyKeyPrompt(ui::PalYellow, ui::PalBlue, 65535);
  ui::CursorHidden();
  ui::ResumeScreen();
}

}  // namespace

void SearchInArchive() {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  DirectoryBack back;
  const bool useSelection = !s.SelectionDir.empty();
  if (useSelection) {
    s.SubdirSwitch.clear();
    if (const int error = dos::EnterDir(s.SelectionDir); error != 0) {
      ShowDosError(error);
      return;
    }
  }
  if (!AskSearchText()) return;
  const char contextDigit = AskContextDigit();
  {
    TempFile searchFile(text::JoinPath(s.TempDir, "ARJSRCH.TMP"));
    TempFile workFile(text::JoinPath(s.TempDir, "ARJSRCH.TM2"));
    if (PasswordCheck(ArchivePath())) {
      // cancelled: nothing runs
    } else if (!dos::FileExists(ArchivePath())) {
      ArchiveMissingBox();
    } else if (ListerPresent()) {
      SearchIntoLister(contextDigit, searchFile, workFile);
    } else {
      SearchOnScreen(contextDigit);
    }
  }
  s.SelectionDir.clear();
}

void BindTextSearch() { BindMenuFunction(5, 4, SearchInArchive); }

}  // namespace shell
