// Menu 3/4: other archives of the archive directory merged into the current one.
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/arj_bridge.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/maintenance.h"
#include "shell/pick.h"
#include "shell/prompts.h"
#include "shell/scoped.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

// The extension of the archives to offer; false when the field was left with a cancel key.
bool AskExtension(std::string& ext) {
  const ArjDialogColourSet& c = ArjDialogColours;
  const std::string title = " Extension der(s) zugefügten Archivs(e) : "_dos;
  ui::OpenWindow(15, 14, 65, 16, c.Fg, c.Bg, ui::WindowStyle);
  ui::PutTextColours(17, 15, c.Fg, c.Bg, title);
  ui::CursorNormal();
  // The field starts right behind the title and takes three characters, so the extension comes
  // back without its dot.
  ui::ReadTextUpper(17 + static_cast<int>(title.size()), 15, 3, ext);
  ui::CursorHidden();
  ui::CloseWindow();
  const bool cancelled = IsCancelKey(ui::LastExitKey);
  // Cleared whichever key ended the field; the caller learns of a cancel from the return value
  // alone.
  ui::AbortAll = false;
  return !cancelled;
}

}  // namespace

void MergeArchives() {
  SessionSettings& s = Session;
  if (!ArjAvailable()) return;
  if (!ConfirmDirectory(s.ArchiveDir, DirField::ArchiveDir) || !AllocListBuffer()) return;
  const std::string listPath = text::JoinPath(s.TempDir, "TROVAM.SAJ");
  // Written empty first, so a list file that cannot be created is reported before the user has
  // picked anything.
  if (!WriteNameList(listPath, {})) {
    ShowDosError(dos::LastDosError);
    return;
  }
  TempFile list(listPath);
  DirectoryBack back;
  if (const int error = dos::EnterDir(s.ArchiveDir); error != 0) {
    ShowDosError(error);
    return;
  }
  // The switch stays empty while the archives are listed and ARJ runs; the guard puts the old
  // value back on every return.
  Restore<std::string> subdir(s.SubdirSwitch);
  s.SubdirSwitch.clear();
  // A copy: what is typed here leaves the session's own extension alone. Typing ZZZ makes the
  // pattern below *.ZZZ.
  std::string ext = s.ArchiveExt;
  if (!AskExtension(ext)) return;
  std::vector<FileItem> items;
  std::vector<std::string> lines;
  if (ListFiles(text::JoinPath(s.ArchiveDir, "*." + ext), 0x20, items, lines) != 0) {
    NothingFoundBox();
    return;
  }
  const PickResult picked = PickLines(lines, " Archive zusammenführen "_dos);
  // Confirming without a mark must stop here, since the list file is still empty.
  if (!picked.Confirmed() || picked.Marked.empty()) return;
  // ARJ reads the lines as patterns: each names exactly one archive.
  std::vector<std::string> names;
  // Marked holds indexes into lines, used here on items: both must keep the same order, or the
  // wrong archives are merged.
  for (std::size_t i : picked.Marked) names.push_back(ArjExactListLine(items[i].HostName));
  if (!WriteNameList(listPath, names)) {
    ShowDosError(dos::LastDosError);
    return;
  }
  const ui::Key key = ui::MessageBox(11, "  ■■■ Archive zusammenführen ■■■  \2"_dos, "Wirklich zusammenführen ?"_dos,
                                     "[J/N]\1", ui::PalYellow, 15, ui::PalBlue, false, 0);
  // The password check comes only after a yes, and a true result from it ends the merge.
  if (!IsYes(key) || PasswordCheck(ArchivePath())) return;
  ClearForChild();
  const int code = RunArjLineDirect(MergeLine(listPath));
  ui::WriteLine();
  PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
  // Comes after the pause, so ARJ's own messages can be read first; a negative code shows no box
  // here.
  if (code > 0) ArjFailureBox(code);
}

}  // namespace shell
