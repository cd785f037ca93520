#include "shell/archive_functions.h"

#include "archive/directory_reader.h"
#include "config/colours.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "shell/archive_boxes.h"
#include "shell/arj_bridge.h"
#include "shell/arj_compose.h"
#include "shell/arj_dialogs.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/dos_shell.h"
#include "shell/labels.h"
#include "shell/listing.h"
#include "shell/main_loop.h"
#include "shell/pick.h"
#include "shell/scoped.h"
#include "shell/selection.h"
#include "shell/services.h"
#include "shell/virus_scan.h"
#include "config/session.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

std::string ListFilePath() { return text::JoinPath(Session.TempDir, "TROVAM.$$$"); }
std::string ViewFilePath() { return text::JoinPath(Session.TempDir, "TROVAM.TMP"); }

// Shows the view file with the lister and deletes it.
void ShowViewFile(const std::string& viewFile) {
  RunSystemCommand(Session.ListerPath + " " + viewFile);
}

constexpr std::uint8_t kMainHeaderMethod = 169;

struct ArchiveLines {
  std::vector<std::string> Lines;  // FormatFileLine of each entry
  std::vector<std::string> Shown;  // the name the line shows
  std::vector<std::string> Names;  // the list-file line naming exactly that member
};

// The entries of the current archive as pick-list lines; false when it is no readable ARJ archive.
bool ReadArchiveLines(ArchiveLines& out) {
  if (!OpenArchiveListing(ArchivePath())) return false;
  // Any ARJ archive, whether ARJ lists it or its headers are read directly.
  const bool arj = archive::ArchiveKind == archive::KindArj;
  std::vector<archive::ArchiveEntry> members;
  archive::ArchiveEntry entry;
  while (arj && NextListedEntry(entry)) {
    if (entry.Method == kMainHeaderMethod || !StartsLikeDosName(entry.Name)) continue;
    // ARJ is handed the member's whole stored name; a member whose name is not known whole
    // cannot be picked safely.
    if (entry.StoredName.empty()) continue;
    if (members.size() >= 1024) break;
    members.push_back(entry);
  }
  CloseArchiveListing();
  const std::vector<std::string> names = DistinctMemberNames(members);
  for (std::size_t i = 0; i < members.size(); ++i) {
    out.Lines.push_back(FormatFileLine(names[i], members[i].UncompressedSize, members[i].DateTime));
    out.Shown.push_back(names[i]);
    out.Names.push_back(ArjMemberListLine(members[i].StoredName));
  }
  return arj && !out.Lines.empty();
}

// The start of every picking function: ARJ present, the list buffer, the entries of the archive.
bool PrepareArchivePick(ArchiveLines& lines) {
  if (Session.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return false;
  }
  if (!AllocListBuffer()) return false;
  if (ReadArchiveLines(lines)) return true;
  NothingFoundBox();
  return false;
}

// Writes the list-file lines of the marked members; the box names those a line cannot hold.
bool WriteMarkedMembers(const std::string& dosPath, const ArchiveLines& lines, const PickResult& picked) {
  std::vector<std::string> names;
  for (std::size_t i : picked.Marked) names.push_back(lines.Names[i]);
  std::vector<std::size_t> leftOut;
  const bool written = WriteNameList(dosPath, names, &leftOut);
  std::vector<std::string> shown;
  for (std::size_t i : leftOut) shown.push_back(lines.Shown[picked.Marked[i]]);
  LeftOutBox(shown);
  return written;
}

// The commands that work on the members of an archive (not those that put files into it).
bool WorksOnMembers(char letter) {
  return letter == 'x' || letter == 'e' || letter == 'd' || letter == 'r';
}

}  // namespace

void ArchiveByLetter(char letter) {
  SessionSettings& s = Session;
  const bool extract = letter == 'x' || letter == 'e';
  const bool remove = letter == 'd' || letter == 'r';
  Restore<bool> passwordMode(s.PasswordMode);
  std::string commandLetter(1, letter);
  if (letter == 'g') {
    s.PasswordMode = true;
    if (!dos::FileExists(ArchivePath())) commandLetter = 'a';  // a char: gcc 12 falsely warns (-Wrestrict) on a literal here
  }
  s.PasswordSwitch.clear();
  if (!s.ArjMissing) {
    bool ask = (s.PasswordMode && !remove) || (extract && letter != 'g' && HasGarbledEntry(ArchivePath()));
    if (ask) {
      ui::Key key = 0;
      std::string password = AskPassword(key);
      if (IsCancelKey(key) || PasswordRefused(password)) return;
      // Without a password (here or in ARJ_SW) ARJ would make a plain archive where garbling
      // was asked for.
      const bool swPassword = text::UpCaseStr(s.ArjSwValue).find("-G") != std::string::npos;
      if (letter == 'g' && password.empty() && !swPassword) {
        ui::MessageBox(12, "  Ohne Paßwort wird nicht verschlüsselt !  "_dos, "", "", ui::PalYellow, ui::PalYellow,
                       ui::PalRed, true, 0);
        return;
      }
      s.PasswordSwitch = PasswordSwitchFor(password);
    }
  }
  bool scan = true;
  if (s.VirusTest && SelectionLength > 570) {
    ui::Key key = ui::MessageBox(12, "   Kann Virentest nicht ausführen !   "_dos, "Kommandozeile zu lang.",
                                 "Weiter = [W], Abbruch = andere Taste", ui::PalYellow, 15, ui::PalRed, false, 0);
    if (key != 'W' && key != 'w') return;
    scan = false;
  }
  ArchiveFrameOptions options;
  options.EmptySubdirForSelection = !(extract || WholeDirChosen);
  options.CheckPassword = false;
  options.EmptySfxForRun = extract || remove;
  options.PauseMs = 65535;
  options.ReportNamesWithoutMember = WorksOnMembers(letter) || (letter == 'g' && commandLetter == "g");
  RunArchiveFunction(options, [&] {
    if (!extract && !remove && scan && ScanFiles(s.FileSpec, !s.SubdirSwitch.empty(), true, false, true) != 0)
      return -1;
    int code = RunArj(LetterCommandPart(commandLetter));
    if (extract && scan) ScanFiles(s.FileSpec, letter == 'x', true, true, true);
    return code;
  });
}

void PickAndProcess(PickKind kind) {
  SessionSettings& s = Session;
  const std::string label = kind == PickKind::Extract ? std::string("extrahieren")
                            : kind == PickKind::Delete ? std::string("löschen"_dos)
                                                       : std::string("umbenennen");
  const std::string letter = kind == PickKind::Extract ? "x" : kind == PickKind::Delete ? "d" : "n";
  const std::string rememberedSpec = s.FileSpec;
  ArchiveLines lines;
  if (!PrepareArchivePick(lines)) return;
  s.PasswordSwitch.clear();
  if (kind == PickKind::Extract && PasswordCheck(ArchivePath())) return;
  PickResult picked = PickLines(lines.Lines, " Dateien " + label + " ");
  // Enter without a mark picks nothing: an empty list would make ARJ fail and the selection empty.
  if (picked.Cancelled() || (picked.Confirmed() && picked.Marked.empty())) return;
  TempFile listFile(ListFilePath());
  if (picked.Confirmed()) WriteMarkedMembers(listFile.path, lines, picked);
  if (kind == PickKind::Extract) {
    // Later functions work on the same picked members.
    if (dos::CopyFile(listFile.path, s.SelFilePath) && dos::FileExists(s.SelFilePath)) {
      SelectionFileWritten();
      s.FileSpec = "!" + s.SelFilePath;
      s.SelectionOfMembers = true;
    } else {
      s.FileSpec = rememberedSpec;
    }
  }
  if (dos::FileExists(listFile.path)) {
    ClearForChild();
    Restore<std::string> sfx(s.SfxSwitch);
    s.SfxSwitch.clear();
    ui::CursorNormal();
    // Extracted entries land in the source directory, where the scan looks for them.
    int code = RunArjLineInSource(PickedEntriesLine(letter, listFile.path));
    if (kind == PickKind::Extract) ScanFiles("*.*", !s.SubdirSwitch.empty(), true, true, true);
    ui::WriteLine();
    ui::AnyKeyPrompt(ui::PalYellow, ui::PalBlue, 65535);
    ui::ResumeScreen();
    // After the pause, so that ARJ's own lines on why it failed could be read until then.
    if (code > 0) ArjFailureBox(code);
  }
  if (s.FileSpec.empty()) s.FileSpec = rememberedSpec;
}

namespace {

// The common end of viewing: the wait box, then ARJ's "p" output in the lister (or ARJ's "s").
void ViewWithLister(bool append, const std::string& sCommandPart, bool pauseAfterS) {
  SessionSettings& s = Session;
  ui::MessageBox(11, "  ■■■ Das Entpacken kann einen Moment dauern ! ■■■  "_dos + '\x02',
                 std::string("Bitte warten...") + '\x01', "", ui::PalYellow, 15, ui::PalBlue, false, 1000);
  ClearForChild();
  ui::CursorNormal();
  if (ListerPresent()) {
    TempFile view(ViewFilePath());
    RunArjLineDirect(PrintOutLine(view.path, append));
    ShowViewFile(view.path);
  } else {
    Restore<std::string> sfx(s.SfxSwitch);
    s.SfxSwitch.clear();
    RunArj(sCommandPart);
    if (pauseAfterS) {
      ui::WriteLine();
      ui::AnyKeyPrompt(ui::PalYellow, ui::PalBlue, 65535);
    }
  }
  ui::CursorHidden();
  ui::ResumeScreen();
}

}  // namespace

void PickAndView() {
  SessionSettings& s = Session;
  const std::string rememberedSpec = s.FileSpec;
  ArchiveLines lines;
  if (!PrepareArchivePick(lines)) return;
  if (PasswordCheck(ArchivePath())) return;
  PickResult picked = PickLines(lines.Lines, " Datei(en) ansehen ");
  if (picked.Cancelled() || (picked.Confirmed() && picked.Marked.empty())) return;
  if (picked.Confirmed()) {
    // The selection then names members by their paths: later functions match them with -p.
    s.SelectionOfMembers = true;
    if (WriteMarkedMembers(s.SelFilePath, lines, picked) && dos::FileExists(s.SelFilePath)) {
      SelectionFileWritten();
      s.FileSpec = "!" + s.SelFilePath;
    } else {
      s.FileSpec = rememberedSpec;
    }
  }
  if (!dos::FileExists(ArchivePath())) {
    ArchiveMissingBox();
    return;
  }
  ViewWithLister(true, ShowPickedCommandPart(), false);
  if (s.FileSpec.empty()) s.FileSpec = rememberedSpec;
}

void ViewFiles() {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  std::string here = dos::GetCurrentDir();
  bool useSelection = !s.SelectionDir.empty();
  if (useSelection) {
    if (int error = dos::EnterDir(s.SelectionDir); error != 0) {
      ShowDosError(error);
      return;
    }
    s.SubdirSwitch.clear();
  }
  if (PasswordCheck(ArchivePath())) {
    dos::EnterDir(here);
    return;
  }
  if (!dos::FileExists(ArchivePath())) {
    ArchiveMissingBox();
  } else {
    ViewWithLister(false, ShowFilesCommandPart(), true);
  }
  dos::EnterDir(here);
  if (useSelection) s.SelectionDir.clear();
}

namespace {

// Listing in the lister, or ARJ's own listing on the screen with a pause.
void ListWith(const std::string& listerLine, const std::string& commandPart) {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  std::string here = dos::GetCurrentDir();
  if (!s.SelectionDir.empty()) {
    if (int error = dos::EnterDir(s.SelectionDir); error != 0) {
      ShowDosError(error);
      return;
    }
    s.SubdirSwitch.clear();
  }
  if (!dos::FileExists(ArchivePath())) {
    ArchiveMissingBox();
  } else {
    WaitWindow("■■■ Das Entpacken kann einen Moment dauern ! ■■■"_dos);
    if (ListerPresent()) {
      TempFile view(ViewFilePath());
      RunArjLineDirect(listerLine + view.path);
      ui::CloseWindow();
      ShowViewFile(view.path);
    } else {
      ui::CloseWindow();
      ClearForChild();
      Restore<std::string> sfx(s.SfxSwitch);
      s.SfxSwitch.clear();
      RunArj(commandPart);
      ui::WriteLine();
      ui::AnyKeyPrompt(ui::PalYellow, ui::PalBlue, 65535);
    }
    ui::ResumeScreen();
  }
  dos::EnterDir(here);
  s.SelectionDir.clear();
}

// The line of a listing without its redirection target (the view file is put behind it).
std::string WithoutTarget(const std::string& line) { return line.substr(0, line.rfind('>') + 1); }

}  // namespace

void ListArchive(bool backupFiles) {
  ListWith(WithoutTarget(ListLine("X", backupFiles)), ListCommandPart(backupFiles));
}

void ListVerbose() { ListWith(WithoutTarget(VerboseListLine("X")), VerboseListCommandPart()); }

void PrintContents() {
  SessionSettings& s = Session;
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    return;
  }
  while (!dos::PrinterReady(s.PrinterPort)) {
    ui::Key key = ui::MessageBox(12, std::string("  Machen Sie bitte den Drucker bereit !  ") + '\x01', "", "",
                                 ui::PalYellow, 15, ui::PalRed, true, 0);
    if (IsCancelKey(key)) return;
  }
  std::string here = dos::GetCurrentDir();
  if (!s.SelectionDir.empty() && dos::EnterDir(s.SelectionDir) != 0) return;
  if (!PasswordCheck(ArchivePath())) {
    ClearForChild();
    ui::CursorNormal();
    int code = 0;
    if (s.PrinterPort == 255) {
      code = RunArjLineDirect(PrintOutLine(s.PrinterName, false));  // the printer is a file
    } else {
      // PRN and LPTn: ARJ's output goes to the host's spooler through a private file.
      TempFile spool(text::JoinPath(s.TempDir, "TROVAM.PRN"));
      code = RunArjLineDirect(PrintOutLine(spool.path, false));
      if (code >= 0) RunSystemCommand("LPR.EXE " + spool.path);
    }
    ui::WriteLine();
    PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
    // ARJ's own lines on why went to the printer: a failed print is not passed off as done.
    if (code > 0) ArjFailureBox(code);
  }
  dos::EnterDir(here);
  s.SelectionDir.clear();
}

void TestArchive() {
  ArchiveFrameOptions options;
  options.UseSelectionDir = false;
  options.EmptySfxForRun = true;
  options.PauseMs = 65535;
  options.ReportNamesWithoutMember = true;
  RunArchiveFunction(options, [] { return RunArj(LetterCommandPart("t")); });
}

void ArchiveDirectory() {
  SessionSettings& s = Session;
  std::string remembered = dos::GetCurrentDir();
  bool archiveExists = dos::FileExists(ArchivePath());
  int code = 0;
  ui::ChooseDirectory(code);
  if (!DirectoryWasChosen(code)) {
    dos::EnterDir(remembered);
    return;
  }
  std::string chosen = dos::GetCurrentDir();
  bool deleteBranch = false;
  auto yes = [](ui::Key k) { return k == 'J' || k == 'j' || k == 'Y' || k == 'y'; };
  if (s.UpdateMode == "m") {
    ui::Key key = ui::MessageBox(11, "  ■■■ Gepacktes Verzeichnis anschließend löschen [J/N] ? ■■■  "_dos + '\x01', "", "",
                                 ui::PalYellow, 15, ui::PalRed, false, 0);
    if (yes(key)) {
      key = ui::MessageBox(11, "  ■■■ Sind Sie absolut sicher [J/N] ? ■■■  "_dos + '\x01', "", "", ui::PalYellow, 15,
                           ui::PalRed, false, 0);
      deleteBranch = yes(key);
    }
    // Esc at either question cancels the function: nothing is archived.
    if (IsCancelKey(key)) {
      dos::EnterDir(remembered);
      return;
    }
  }
  if (s.ArjMissing) {
    FileNotFoundBox("ARJ.EXE");
    deleteBranch = false;
  } else {
    s.PasswordSwitch.clear();
    // A new archive gets the password of password mode too (a missing one has no entries to check).
    bool cancelled = (archiveExists || s.PasswordMode) && PasswordCheck(ArchivePath());
    if (!cancelled) {
      // ARJ runs in the chosen directory, not in the source path.
      Restore<std::string> source(s.SourcePath);
      s.SourcePath = chosen;
      ClearForChild();
      Restore<std::string> sfx(s.SfxSwitch);
      s.SfxSwitch.clear();
      int result = RunArj(LetterCommandPart(s.UpdateMode));
      if (result != 0) deleteBranch = false;  // nothing is deleted unless ARJ took the files
      ui::WriteLine();
      PauseAfterRun(ui::PalYellow, ui::PalBlue, 65535);
      if (result > 0) ArjFailureBox(result);
    } else {
      deleteBranch = false;
    }
  }
  dos::EnterDir(remembered);
  if (deleteBranch && !text::IsRoot(chosen)) DeleteBranchWithWindow(chosen, remembered, true);
  if (dos::DirExists(remembered)) dos::EnterDir(remembered);
}

void BindArchiveFunctions() {
  BindMenuFunction(3, 1, [] { ArchiveByLetter(Session.UpdateMode.empty() ? 'u' : Session.UpdateMode[0]); });
  BindMenuFunction(3, 2, [] { ArchiveByLetter('g'); });
  BindMenuFunction(3, 3, ArchiveDirectory);
  BindMenuFunction(4, 1, [] { ArchiveByLetter('x'); });
  BindMenuFunction(4, 2, [] { PickAndProcess(PickKind::Extract); });
  BindMenuFunction(4, 3, [] { ArchiveByLetter('d'); });
  BindMenuFunction(4, 4, [] { PickAndProcess(PickKind::Delete); });
  BindMenuFunction(4, 5, ViewFiles);
  BindMenuFunction(4, 6, PickAndView);
  BindMenuFunction(4, 7, PrintContents);
  BindMenuFunction(4, 8, [] { ArchiveByLetter('r'); });
  BindMenuFunction(5, 2, [] { ListArchive(false); });
  BindMenuFunction(5, 3, ListVerbose);
  BindMenuFunction(6, 2, TestArchive);
  BindMenuFunction(6, 9, [] { PickAndProcess(PickKind::Rename); });
}

}  // namespace shell
