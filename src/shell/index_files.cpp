// Menu 4/9: the index files the backup writes, shown with the lister.
#include "config/session.h"
#include "dos/files.h"
#include "dos/program.h"
#include "shell/dos_shell.h"
#include "shell/maintenance.h"
#include "shell/pick.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"

namespace shell {
using config::Session;

// Collects the matches of all program directories in one list and runs the lister once per marked
// file, in list order.
void ViewIndexFiles() {
  if (!AllocListBuffer()) return;
  std::vector<std::string> paths;
  std::vector<std::string> lines;
  for (const std::string& dir : dos::ProgramFileDirectories(Session.ProgramDir)) {
    std::vector<FileItem> items;
    std::vector<std::string> found;
    // A directory whose search fails is skipped, so the others still contribute.
    if (ListFiles(text::JoinPath(dir, "*.INX"), 0x27, items, found) != 0) continue;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Both vectors grow together, so an index that PickLines returns for a line also selects the
      // full path of that file.
      paths.push_back(text::JoinPath(dir, items[i].DosName));
      lines.push_back(found[i]);
    }
  }
  if (lines.empty()) {
    NothingFoundBox();
    return;
  }
  const PickResult picked = PickLines(lines, " Indexdateien ansehen ");
  if (!picked.Confirmed()) return;
  // Decided once before the loop; without a usable configured lister the command falls back to
  // LIST.
  const bool lister = !Session.ListerPath.empty() && dos::FileExists(Session.ListerPath);
  for (std::size_t i : picked.Marked) {
    ui::CursorNormal();
    // A terminal's mouse needs no reset after the lister, whatever /BM says.
    RunSystemCommand((lister ? Session.ListerPath : std::string("LIST")) + " " + paths[i]);
    ui::CursorHidden();
  }
  ui::ResumeScreen();
}

}  // namespace shell
