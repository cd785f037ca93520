// Menus 6/7 and 6/8: a plain archive made self-extracting and back. The new file is written under
// a work name, tested, and only then put in its place; the source is deleted only afterwards and
// only when the user says so. When the archive directory is short of room the conversion happens
// in TempDir, and a source moved there comes back on every failure.
#include "config/session.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/system.h"
#include "shell/arj_compose.h"
#include "shell/arj_password.h"
#include "shell/arj_run.h"
#include "shell/maintenance.h"
#include "shell/scoped.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {
using config::Session;
using config::SessionSettings;

using namespace text::literals;

namespace {

constexpr int kWriteFault = 29;

bool AskYes(int row, const std::string& line1, std::string_view line2) {
  return IsYes(ui::MessageBox(row, line1, line2, "", ui::PalYellow, 15, ui::PalBlue, false, 0));
}

bool ConfirmMoveOut(bool toSfx, const std::string& sourceName) {
  ui::OpenWindow(3, 7, 77, 16, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  const auto line = [](int row, std::string_view text, int fg) { ui::PutTextBetween(5, 75, row, fg, ui::PalBlue, text); };
  line(9, "Es ist nicht genug Platz im Archivverzeichnis, um die", 15);
  line(10,
       toSfx ? "sfx-Datei zu erzeugen. Das Ursprungsarchiv müßte gelöscht werden."_dos
             : "ARJ-Datei zu erzeugen. Die Ursprungs-Sfx-Datei müßte gelöscht werden."_dos,
       15);
  line(12, "Ursprungsdatei " + sourceName + " löschen ?"_dos, 15);
  line(14, " [J/N] ", ui::PalYellow | 0x80);
  const ui::Key key = ui::ReadKeyNoMotion();
  ui::CloseWindow();
  return IsYes(key);
}

void OpenNoticeWindow(std::string_view text) {
  ui::OpenWindow(8, 11, 72, 15, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(10, 70, 13, 15 | 0x80, ui::PalBlue, text);
  ui::UpdateScreen();
}

// Puts a source that was moved into TempDir back where it came from.
void BringBack(const std::string& moved, const std::string& home) {
  if (dos::MoveFile(moved, home)) return;
  ui::MessageBox(11, "  Die Ursprungsdatei konnte nicht zurückgebracht werden.  \1"_dos, "Sie liegt in",
                 "  " + moved + "  ", ui::PalYellow, 15, ui::PalRed, true, 0);
}

// ARJ's run and its test; false (reported) when either failed.
bool Ran(int code, const std::string& written) {
  if (code == 0) code = RunArjLineDirect(TestLine(written));
  if (code > 0) ArjFailureBox(code);
  return code == 0;
}

// The self-extractor is made from a copy: ARJ turns the file it is given into the program.
bool MakeSfx(const std::string& source, const std::string& work) {
  SessionSettings& s = Session;
  if (!dos::CopyFile(source, work)) {
    ShowDosError(kWriteFault);
    return false;
  }
  // ARJ 3.10's short module (-je1) writes no working program: the shell's own default is -je.
  const std::string sfxSwitch = s.SfxSwitch.empty() ? "-je" : s.SfxSwitch;
  Restore<std::string> sfx(s.SfxSwitch);
  s.SfxSwitch.clear();
  ui::CursorNormal();
  return Ran(RunArj(ToSfxCommandPart(sfxSwitch, work)), work);
}

bool MakePlain(const std::string& source, const std::string& work) {
  return Ran(RunArjLineDirect(ToPlainLine(work, source)), work);
}

// Moves the converted file to its place (through a work name when it comes from another
// directory, so that a broken copy never stands under the target's name). A self-extractor
// becomes a program the host can run.
bool PutInPlace(const std::string& converted, const std::string& target) {
  std::string from = converted;
  if (!text::SameText(text::DirPart(converted), text::DirPart(target))) {
    from = UnusedName(target.substr(0, target.rfind('.')));
    if (from.empty() || !dos::MoveFile(converted, from)) {
      ShowDosError(from.empty() ? 80 : dos::LastDosError);
      if (!from.empty()) dos::DeleteFile(from);
      return false;
    }
  }
  if (dos::MoveFile(from, target)) {
    if (text::SameText(text::ExtPart(target), ".EXE")) dos::MarkExecutable(target);
    return true;
  }
  ShowDosError(dos::LastDosError);
  dos::DeleteFile(from);
  return false;
}

}  // namespace

void ConvertArchive(std::string sourceExt, std::string targetExt) {
  SessionSettings& s = Session;
  if (!ArjAvailable()) return;
  const bool toSfx = text::SameText(targetExt, ".EXE");
  if (toSfx && text::SameText(sourceExt, ".EXE")) sourceExt = "." + s.PlainExt;
  Restore<std::string> archiveName(s.ArchiveName);
  DirectoryBack back;
  if (const int error = dos::EnterDir(s.ArchiveDir); error != 0) {
    ShowDosError(error);
    return;
  }
  const std::string home = s.ArchiveName;
  const std::string base = text::NamePart(home);
  const std::string source = home + sourceExt, target = home + targetExt;
  if (!dos::FileExists(source)) {
    FileNotFoundBox(base + sourceExt);
    return;
  }
  if (dos::EntryExists(target) &&
      !AskYes(12, "  Vorhandene Datei "_dos + base + targetExt + " überschreiben [J/N] ?  "_dos, ""))
    return;
  // The new file is tested with ARJ, which needs the password of a garbled archive.
  if (PasswordCheck(source)) return;

  const std::int64_t size = dos::FileSizeOf(source);
  bool moved = false;
  if (dos::DiskFree(dos::DriveOf(home)) < size + 1024) {
    if (!ConfirmMoveOut(toSfx, base + sourceExt)) return;
    OpenNoticeWindow(toSfx ? "Archiv wird in Temporärverzeichnis verschoben ..."_dos
                           : "sfx-Datei wird in Temporärverzeichnis verschoben ..."_dos);
    ui::WaitKeyOrTime(1000);
    s.ArchiveName = text::JoinPath(s.TempDir, base);
    if (dos::DiskFree(dos::DriveOf(s.TempDir)) < 3 * size) {
      ui::MessageBox(12, "  Temporärverzeichnis zu klein !  \1"_dos, "", "", ui::PalYellow, 15, ui::PalRed, true, 0);
      ui::CloseWindow();
      return;
    }
    const bool movedOut = dos::MoveFile(source, s.ArchiveName + sourceExt);
    ui::CloseWindow();
    if (!movedOut) {
      ShowDosError(dos::LastDosError);
      return;
    }
    moved = true;
    dos::EnterDir(s.TempDir);
  }

  const std::string workSource = s.ArchiveName + sourceExt;
  const std::string work = UnusedName(s.ArchiveName);
  ClearForChild();
  bool converted = false;
  if (work.empty())
    ShowDosError(80);
  else
    converted = toSfx ? MakeSfx(workSource, work) : MakePlain(workSource, work);
  ui::CursorHidden();
  if (!converted) {
    if (!work.empty()) dos::DeleteFile(work);
    if (moved) BringBack(workSource, source);
    return;
  }
  if (moved) {
    dos::EnterDir(s.ArchiveDir);
    OpenNoticeWindow(toSfx ? "sfx-Datei wird aus Temporärverzeichnis zurückkopiert ..."_dos
                           : "ARJ-Datei wird aus Temporärverzeichnis zurückkopiert ..."_dos);
    ui::WaitKeyOrTime(1000);
    const bool placed = PutInPlace(work, target);
    ui::CloseWindow();
    if (placed) {
      dos::DeleteFile(workSource);  // the user agreed to give the source up
    } else {
      dos::DeleteFile(work);
      BringBack(workSource, source);
    }
    return;
  }
  if (!PutInPlace(work, target)) return;
  if (AskYes(12, "  Ursprungsdatei "_dos + base + sourceExt + " löschen ?  "_dos, "[J/N]\1"))
    dos::DeleteFile(source);
}

}  // namespace shell
