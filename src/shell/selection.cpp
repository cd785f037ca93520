/*
 * Lets the user choose a directory and mark files in it, then either writes the marked names into
 * a list file for ARJ or copies, moves or deletes the files. ListFiles fills two parallel lists,
 * and the indices the pick list returns lead back through them to the file names. ChooseDirectory
 * leaves its choice as the current directory, so the functions remember the old directory
 * beforehand and go back to it afterwards. Results for the rest of the shell are left in Session
 * and in two globals, while the path of the selection file written here is kept for removal at the
 * end.
 */
#include "shell/selection.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "config/colours.h"
#include "dos/directory.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/mounts.h"
#include "dos/signal_end.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "shell/archive_boxes.h"
#include "shell/arj_bridge.h"
#include "shell/arj_run.h"
#include "shell/labels.h"
#include "shell/pick.h"
#include "shell/prompts.h"
#include "shell/services.h"
#include "config/session.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

std::uint16_t SelectionLength = 0;
bool WholeDirChosen = false;

namespace {

bool CancelKey(ui::Key key) { return key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight; }
bool YesKey(ui::Key key) { return key == 'J' || key == 'j' || key == 'Y' || key == 'y'; }

}  // namespace

// Opens the file through its host path and creates it readable and writable by its owner only. An
// existing file is emptied first, so names from an earlier selection cannot remain.
bool WriteNameList(const std::string& dosPath, const std::vector<std::string>& names,
                   std::vector<std::size_t>* leftOut) {
  std::string host = dos::HostPathOf(dosPath);
  // A link planted under the list file's name is not written through.
  const int fd = host.empty() ? -1 : ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
  if (!file) {
    // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only when fdopen
    // fails must it be closed by hand.
    if (fd >= 0) ::close(fd);
    dos::LastDosError = 5;
    return false;
  }
  // ARJ reads its list files line by line and takes a CR as part of the name, so LF only.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].find('\n') != std::string::npos) {
      // The index counts in `names`, not in the lines written: with the second of three names left
      // out, the file has two lines and `leftOut` holds 1.
      if (leftOut) leftOut->push_back(i);
      continue;
    }
    std::fwrite(names[i].data(), 1, names[i].size(), file);
    std::fputc('\n', file);
  }
  std::fclose(file);
  dos::LastDosError = 0;
  return true;
}

void LeftOutBox(const std::vector<std::string>& shownNames) {
  if (shownNames.empty()) return;
  ui::MessageBox(11, "  ■■■ Nicht in die Auswahl aufgenommen (Zeilenumbruch im Namen): ■■■  "_dos + '\x01',
                 NamesBoxLine(shownNames), "", ui::PalYellow, 15, ui::PalRed, true, 0);
}

namespace {
std::string ownSelectionFile;  // host path of the TROVAM.SEL this shell wrote
std::optional<dos::RemovedOnSignalEnd> selectionOnSignalEnd;
}  // namespace

void SelectionFileWritten() {
  const std::string host = dos::HostPathOf(Session.SelFilePath);
  // A repeated write to the same path keeps the signal guard already in place; only a new path
  // replaces it.
  if (host.empty() || host == ownSelectionFile) return;
  ownSelectionFile = host;
  selectionOnSignalEnd.reset();
  selectionOnSignalEnd.emplace(host);
}

// The guard is dropped after the unlink, so a signal arriving before it still finds the file
// registered. The cleared path makes a second call do nothing.
void RemoveOwnSelectionFile() {
  if (ownSelectionFile.empty()) return;
  ::unlink(ownSelectionFile.c_str());
  ownSelectionFile.clear();
  selectionOnSignalEnd.reset();
}

// Callers ask this before they read GetCurrentDir: only after one of these codes does the current
// directory stand for the user's choice.
bool DirectoryWasChosen(int code) {
  return code == ui::kFileChosen || code == ui::kFileRoot || code == ui::kFileDirChosen ||
         code == ui::kFileFloppyEmpty;
}

// Clears the old selection before asking, so nothing of it survives a cancelled choice. An empty
// directory can be taken whole with "*.*" and " -r"; otherwise the marked names go into the
// selection file and FileSpec points to it. The chosen directory ends up in SourcePath, and the
// shell returns to where it stood.
void SelectFiles() {
  if (!AllocListBuffer()) return;
  Session.SelectionDir.clear();
  Session.SourcePath.clear();
  Session.SubdirSwitch.clear();
  SelectionLength = 0;
  WholeDirChosen = false;
  std::string rememberedSpec = Session.FileSpec;
  std::string rememberedDir = dos::GetCurrentDir();

  int code = 0;
  std::string chosen = ui::ChooseDirectory(code);
  if (DirectoryWasChosen(code)) {
    Session.SelectionDir = dos::GetCurrentDir();
    std::vector<FileItem> items;
    std::vector<std::string> lines;
    int error = ListFiles(text::JoinPath(Session.SelectionDir, "*.*"), 0x20, items, lines);
    // ListFiles gives 18 only when nothing at all was listed, so this means an empty directory and
    // not a failed search.
    if (error == 18) {
      ui::Key key = ui::MessageBox(11, std::string("Gewähltes Directory enthält keine Dateien!"_dos) + '\x01',
                                   "  Trotzdem Verzeichnis (mit '*.*' und '-r') wählen? [J/N]  "_dos, "",
                                   ui::PalYellow, 15, ui::PalBlue, false, 0);
      if (IsYes(key)) {
        Session.FileSpec = "*.*";
        Session.SubdirSwitch = " -r";
        WholeDirChosen = true;
      }
    } else if (error != 0) {
      NothingFoundBox();
    } else {
      PickResult picked = PickLines(lines, " Datei(en) selektieren ");
      if (picked.Cancelled()) {
        Session.FileSpec = rememberedSpec;
      } else if (picked.Confirmed()) {
        std::vector<std::string> names;
        for (std::size_t i : picked.Marked) {
          // ARJ gets a line made from the host name, while the length below adds up the DOS names.
          // Even 1024 names of 12 characters, the longest 8.3 form, make 12288, which fits 16
          // bits.
          names.push_back(ArjExactListLine(items[i].HostName));
          SelectionLength = static_cast<std::uint16_t>(SelectionLength + items[i].DosName.size());
        }
        std::vector<std::size_t> leftOut;
        Session.SelectionOfMembers = false;
        if (WriteNameList(Session.SelFilePath, names, &leftOut))
          SelectionFileWritten();
        else
          ShowDosError(dos::LastDosError);
        std::vector<std::string> shown;
        // Two steps lead back to the file: with items 2, 5 and 7 marked and index 1 left out, the
        // box names item 5.
        for (std::size_t i : leftOut) shown.push_back(items[picked.Marked[i]].DosName);
        LeftOutBox(shown);
        // The "!" in front is ARJ's mark for a list file; without it the path would be taken as
        // the file to pack.
        Session.FileSpec = "!" + Session.SelFilePath;
      }
    }
  }
  if (!Session.SelectionDir.empty()) {
    Session.SourcePath = Session.SelectionDir;
    dos::EnterDir(rememberedDir);
  }
}

namespace {

// Removes the directories of a branch that hold nothing any more, deepest first; files stay.
// Nothing mounted below the branch is entered.
void RemoveEmptyDirectories(const std::string& hostDir, const dos::MountPoints& mounts) {
  if (!dos::MayDescendInto(hostDir) || mounts.Contains(dos::NormalHostPath(hostDir))) return;
  std::error_code error;
  std::vector<std::string> subdirectories;
  // The names are gathered first, so that no directory is removed while it is still being read.
  // Links need their own test because is_directory follows them, and the walk would leave the
  // branch.
  for (const auto& entry : std::filesystem::directory_iterator(hostDir, error))
    if (entry.is_directory(error) && !entry.is_symlink(error)) subdirectories.push_back(entry.path().string());
  // Children go before their parent: if A holds only B and B only an empty C, then C, B and A
  // vanish in turn. One file in B keeps both B and A.
  for (const std::string& sub : subdirectories) RemoveEmptyDirectories(sub, mounts);
  ::rmdir(hostDir.c_str());  // fails, as it should, while anything is left inside
}

}  // namespace

void DeleteBranchWithWindow(const std::string& chosenDir, const std::string& rememberedDir, bool onlyEmptied) {
  WaitWindow("■■■ Verzeichnisast wird gelöscht ! ■■■"_dos);
  // The full form serves the comparison below and also supplies the drive: "C:\DATA\OLD" gives
  // "C:\" as the place to step out to.
  std::string chosen = dos::FullDosPath(chosenDir);
  std::string current = dos::GetCurrentDir();
  // The branch holding the current directory cannot be removed while we stand in it.
  if (text::UpCaseStr(current).starts_with(text::UpCaseStr(chosen)) ||
      text::UpCaseStr(rememberedDir).starts_with(text::UpCaseStr(chosen)))
    dos::EnterDir(chosen.substr(0, 2) + "\\");
  if (onlyEmptied)
    RemoveEmptyDirectories(dos::HostPathOf(chosen), dos::MountPoints());
  else
    dos::DeleteTree(chosen);
  ui::WaitKeyOrTime(1000);
  ui::CloseWindow();
}

// Returns to the old directory before the questions, so a "no" leaves everything as it was.
// Deleting takes two yes answers in a row.
void DeleteBranch() {
  std::string rememberedDir = dos::GetCurrentDir();
  int code = 0;
  std::string chosen = ui::ChooseDirectory(code);
  if (DirectoryWasChosen(code)) {
    chosen = dos::GetCurrentDir();
    dos::EnterDir(rememberedDir);
    ui::Key key = ui::MessageBox(
        11, std::string(" ■■ Folgenden Verzeichnisast inklusive aller Dateien löschen [J/N] ? ■■ "_dos) + '\x01',
        "  " + text::NamePart(chosen) + "  ", "", ui::PalYellow, 15, ui::PalRed, false, 0);
    if (YesKey(key)) {
      key = ui::MessageBox(11, std::string(" ■■ Sind Sie absolut sicher [J/N] ? ■■ "_dos) + '\x01', "", "",
                           ui::PalYellow, 15, ui::PalRed, false, 0);
      // The root test belongs to this condition, so a drive's root directory is not handed on for
      // deletion whatever was answered.
      if (YesKey(key) && !text::IsRoot(chosen)) DeleteBranchWithWindow(chosen, rememberedDir, false);
    }
  }
  // The old directory may have gone with the branch; the shell then stays in the root that
  // DeleteBranchWithWindow stepped out to.
  if (dos::DirExists(rememberedDir)) dos::EnterDir(rememberedDir);
}

namespace {

bool FieldCancelled() {
  return ui::LastExitKey == ui::KeyEsc || ui::LastExitKey == ui::KeyF10 || ui::LastExitKey == ui::KeyMouseRight;
}

// Asks for the target until it exists, is big enough and the user chose copy or move; then does it.
void CopyOrMove(const std::string& dir, const std::string& word, const std::vector<FileItem>& items,
                const std::vector<std::size_t>& marked) {
  // A target that cannot be made or is too small brings the question back with the last entry
  // still in Session.CopyTargetDir. A cancel key in the field or in a box leaves the loop, and so
  // does a finished copy.
  while (true) {
    ui::OpenWindow(2, 14, 78, 16, config::Colours.ListFrameColour.Fg, config::Colours.ListFrameColour.Bg,
                   ui::WindowStyle);
    const std::string_view title = " Zielverzeichnis : ";
    ui::PutTextColours(4, 15, config::Colours.ListBarColour.Fg, config::Colours.ListBarColour.Bg, title);
    ui::ReadTextUpper(4 + static_cast<int>(title.size()) + 1, 15, 51, Session.CopyTargetDir);
    ui::CloseWindow();
    // The exit key is evaluated before AbortAll is cleared. The flag is cleared on both ways, so
    // leaving this field does not carry on as an abort elsewhere.
    bool cancelled = FieldCancelled();
    ui::AbortAll = false;
    if (cancelled) return;
    std::string target = Session.CopyTargetDir;
    if (!target.empty() && target.back() != ':') {
      if (text::EndsInSlash(target)) target = text::StripSlash(target);
    }
    // A bare "B:" means the current directory of that drive, so there is no directory to look for
    // or create.
    bool driveOnly = !target.empty() && target.back() == ':';
    // The order matters: MakePath comes last and runs only for a target that is neither a drive
    // nor a root and does not exist yet.
    if (!driveOnly && !text::IsRoot(target) && !dos::DirExists(target) && dos::MakePath(target) != 0) {
      std::string line = "  ■■■ Kann Verzeichnis "_dos + target + " nicht erzeugen! ■■■   "_dos + '\x01';
      if (CancelKey(ui::MessageBox(11, line, "", "", ui::PalYellow, 15, ui::PalRed, true, 0))) return;
      continue;
    }
    // The room is checked before the user picks copy or move, so a move also needs the full sum
    // free on the target drive.
    std::int64_t needed = 0;
    for (std::size_t i : marked) needed += items[i].Size;
    if (!TargetHasRoom(target, needed)) {
      std::string line = "  ■■■ Nicht genug Platz auf Ziellaufwerk! ■■■   "_dos + '\x01';
      if (CancelKey(ui::MessageBox(11, line, "", "", ui::PalYellow, 15, ui::PalRed, true, 0))) return;
      continue;
    }
    ui::Key choice = ui::MessageBox(11, "  ■■■ "_dos + word + " kopieren oder verschieben? [K/V] ■■■  "_dos, "", "",
                                    ui::PalYellow, 15, ui::PalBlue, false, 0);
    if (CancelKey(choice)) return;
    // Every answer other than V or a cancel key copies, which leaves the source files in place.
    bool move = choice == 'V' || choice == 'v';
    ui::OpenWindow(13, 11, 69, 15, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
    ui::PutTextBetween(15, 69, 13, ui::PalYellow | 0x80, ui::PalBlue, "Dateien werden kopiert/verschoben ...");
    ui::WaitKeyOrTime(1000);
    int failure = 0;
    for (std::size_t i : marked) {
      std::string source = text::JoinPath(dir, items[i].DosName);
      // The copy keeps the host name where CP437 can spell it, else it gets the alias.
      std::string name;
      if (!text::Utf8ToCp437Exact(items[i].HostName, name)) name = items[i].DosName;
      // A bare drive is joined without a backslash: "B:" and "X.ARJ" give "B:X.ARJ" in that
      // drive's current directory, where "B:\X.ARJ" would be its root.
      std::string to = driveOnly ? target + name : text::JoinPath(target, name);
      const bool done = move ? dos::MoveFile(source, to) : dos::CopyFile(source, to);
      // The first failure is kept for the message while the remaining files are still tried. The
      // fallback 29 is needed because a 0 here would read as success.
      if (!done && failure == 0) failure = dos::LastDosError != 0 ? dos::LastDosError : 29;
    }
    ui::CloseWindow();
    // A file that stayed where it was is never passed over in silence.
    if (failure != 0) ShowDosError(failure);
    return;
  }
}

}  // namespace

// Adds to both lists in step, so one index finds a file and its line in either; callers pass them
// in empty. Entries that are filtered out do not count towards the 1024.
int ListFiles(const std::string& spec, std::uint8_t attr, std::vector<FileItem>& items,
              std::vector<std::string>& lines) {
  dos::FindState state;
  dos::SearchRec rec;
  int error = dos::FindFirst(spec, attr, state, rec);
  // The list holds 1024 lines: the entries after them are not looked at.
  while (error == 0 && lines.size() < 1024) {
    // The mask joins the DOS attribute bits for volume label (0x08) and directory (0x10); an entry
    // with either bit set is passed over.
    if ((rec.Attr & 0x18) == 0) {
      // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is then taken
      // as the name.
      std::size_t slash = rec.HostPath.rfind('/');
      items.push_back({rec.Name, rec.HostPath.substr(slash + 1), rec.Size});
      lines.push_back(FormatFileLine(rec.Name, rec.Size, rec.Time));
    }
    error = dos::FindNext(state, rec);
  }
  // A search ends with 18 even after it found files, so 18 counts as an error only for an empty
  // list. Other errors are passed on even if some files were already listed.
  return (error == 18 && !items.empty()) ? 0 : error;
}

bool TargetHasRoom(const std::string& target, std::int64_t needed) {
  const bool driveOnly = !target.empty() && target.back() == ':';
  // "B:" becomes "B:.", the current directory of that drive, before it is resolved; a directory is
  // resolved as it stands.
  const char drive = dos::DriveOf(dos::FullDosPath(driveOnly ? target + "." : target));
  const std::int64_t free = dos::DiskFree(drive);
  return free >= 0 && free >= needed;
}

// Deleting files lets the user choose a directory and lists everything in it; the two archive
// modes use ArchiveDir and list only files with the archive extension. All three then share the
// same pick list.
void ArchiveFileOps(FileOpKind kind) {
  std::string rememberedDir = dos::GetCurrentDir();
  const bool copying = kind == FileOpKind::CopyOrMoveArchives;
  const std::string label = copying ? std::string("kopieren") : std::string("löschen"_dos);
  std::string dir, pattern, word;
  if (kind == FileOpKind::DeleteFiles) {
    pattern = "*";
    word = "Datei(en)";
    int code = 0;
    ui::ChooseDirectory(code);
    if (!DirectoryWasChosen(code)) {
      dos::EnterDir(rememberedDir);
      return;
    }
    dir = dos::GetCurrentDir();
  } else {
    if (!ConfirmDirectory(Session.ArchiveDir, DirField::ArchiveDir)) return;
    dir = Session.ArchiveDir;
    pattern = Session.ArchiveExt;
    word = "Archiv(e)";
  }
  if (AllocListBuffer()) {
    std::vector<FileItem> items;
    std::vector<std::string> lines;
    // The pattern is only the extension part: "*" gives "*.*", and an extension such as "ARJ"
    // gives "*.ARJ".
    int error = ListFiles(text::JoinPath(dir, "*." + pattern), 0x20, items, lines);
    if (error != 0) {
      NothingFoundBox();
    } else {
      PickResult picked = PickLines(lines, " " + word + " " + label + " ");
      // Confirming without a mark gets the same box as an empty search, and nothing is touched.
      if (picked.Confirmed() && picked.Marked.empty()) NothingFoundBox();
      if (picked.Confirmed() && !picked.Marked.empty()) {
        if (!copying) {
          std::string title = "  ■■■ "_dos + word + " löschen ■■■  "_dos + '\x02';
          ui::Key key = ui::MessageBox(11, title, "Wirklich löschen ?"_dos, std::string("[J/N]") + '\x01',
                                       ui::PalYellow, 15, ui::PalBlue, false, 0);
          if (key == 'J' || key == 'j')
            for (std::size_t i : picked.Marked) dos::DeleteFile(text::JoinPath(dir, items[i].DosName));
        } else {
          CopyOrMove(dir, word, items, picked.Marked);
        }
      }
    }
  }
  dos::EnterDir(rememberedDir);
}

}  // namespace shell
