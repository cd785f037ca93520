/*
 * Answers ARJ's volume question for a backup or a restore, after leading the user through any disk
 * change. Both changers let NextVolumeQuestion read the number from ARJ's output and return
 * nothing while no question is pending; drives that are no floppies get a yes at once. For a
 * floppy, ChangeDisk loops until the disk fits or the user cancels, and the terminal goes back to
 * ARJ before the answer is returned. A backup also records each finished volume in VolumeFiles, so
 * that a disk already used is refused before the batch file can run on it.
 */
#include "shell/backup_volumes.h"

#include <sys/stat.h>

#include <cstdio>

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/terminal_relay.h"
#include "shell/arj_dialogs.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell::backup {

using namespace text::literals;

namespace {

constexpr std::string_view kQuestion = "OK to process next volume (";
const std::string kYes = "y\n";
const std::string kNo = "n\n";

// A question in blue on grey; the key as typed.
ui::Key Ask(const std::string& line1, const std::string& line2) {
  return ui::MessageBox(12, line1 + '\x02', line2, "", ui::PalYellow, 15, ui::PalBlue, false, 0);
}

// A blinking warning on red; the key as typed.
ui::Key Warn(const std::string& line1, const std::string& line2) {
  return ui::MessageBox(12, line1 + '\x01', line2, "", ui::PalYellow, 15, ui::PalRed, false, 0);
}

ui::Key NotReadyBox(char drive) {
  return Warn("Laufwerk "_dos + drive + ": nicht bereit !", "  Bitte Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos);
}

// The terminal goes back to ARJ, with ARJ's lines on it again.
void BackToArj() {
  ui::SuspendScreen();
  dos::RepaintRelayedOutput();
}

}  // namespace

// "A:" and "SAVE.000" give "A:SAVE.000": a backslash after the colon would name the root instead
// of the drive's current directory.
std::string InDirectory(std::string_view dir, std::string_view name) {
  if (dir.size() == 2 && dir[1] == ':') return std::string(dir) + std::string(name);
  return text::JoinPath(dir, name);
}

std::optional<int> NextVolumeQuestion(std::string_view output) {
  // The last question counts, because the output may still hold those asked for earlier volumes.
  const std::size_t at = output.rfind(kQuestion);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + kQuestion.size();
  // The limit in the loop below keeps the number far from overflow: a digit that comes after it is
  // reached stays unread, so the test for ")?" fails and nothing is returned.
  int number = 0;
  // Kept to tell a question without digits, which is refused, from volume 0, which is valid.
  const std::size_t digits = i;
  while (i < output.size() && output[i] >= '0' && output[i] <= '9' && number < 100000) number = number * 10 + (output[i++] - '0');
  if (i == digits || output.substr(i, 2) != ")?") return std::nullopt;
  // Only blanks and tabs may follow the question. A line end or other text means that the output
  // has already gone past it, and an answer now would come too late.
  for (i += 2; i < output.size(); ++i)
    if (output[i] != ' ' && output[i] != '\t') return std::nullopt;
  return number;
}

// firstExt only chooses the way of counting; its own digits play no part. Number 7 gives ".007"
// after ".000" and ".A07" after ".ARJ", while number 0 of an ".ARJ" set is the ".ARJ" file itself.
std::string VolumeFile(std::string_view dir, std::string_view name, std::string_view firstExt, int number) {
  char ext[16];
  if (text::SameText(firstExt, ".ARJ"))
    std::snprintf(ext, sizeof ext, number == 0 ? ".ARJ" : ".A%02d", number);
  else
    std::snprintf(ext, sizeof ext, ".%03d", number);
  return InDirectory(dir, std::string(name) + ext);
}

// Two disks used in turn in one drive can show the same device and inode numbers, so size and
// modification time in nanoseconds must agree too. A path that has no host name or cannot be read
// counts as a different file.
bool VolumeFiles::Same(const Known& known, const std::string& dosPath) {
  struct stat st{};
  const std::string host = dos::HostPathOf(dosPath);
  return !host.empty() && stat(host.c_str(), &st) == 0 && st.st_dev == known.Device && st.st_ino == known.Inode &&
         st.st_size == known.Size &&
         static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec == known.Modified;
}

// Takes the identity at the moment of the call, so a file must be complete by then: if it is
// written to later, Same no longer recognises it. Only the name part is kept, which lets AnyIn and
// IsIn look for it in another directory.
bool VolumeFiles::Remember(const std::string& dosPath) {
  struct stat st{};
  const std::string host = dos::HostPathOf(dosPath);
  if (host.empty() || stat(host.c_str(), &st) != 0) return false;
  known_.push_back({text::NamePart(dosPath), st.st_dev, st.st_ino, st.st_size,
                    static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
  return true;
}

bool VolumeFiles::AnyIn(const std::string& dosDir) const {
  for (const Known& known : known_)
    if (Same(known, InDirectory(dosDir, known.Name))) return true;
  return false;
}

bool VolumeFiles::IsIn(const std::string& dosDir, std::string_view name) const {
  for (const Known& known : known_)
    if (text::SameText(known.Name, name) && Same(known, InDirectory(dosDir, known.Name))) return true;
  return false;
}

bool DriveReadyFor(char drive) {
  if (dos::IsFloppy(drive)) return dos::FloppyReady(drive);
  return dos::DriveValid(drive) && dos::DirExists(std::string(1, drive) + ":");
}

std::optional<std::string> BackupVolumeChanger::Answer(std::string_view output) {
  const std::optional<int> next = NextVolumeQuestion(output);
  if (!next) return std::nullopt;
  // ARJ asks for the next volume when the one before is done: the question for volume 3 records
  // ".002". This must come before the disk change, while that file can still be reached. If there
  // is none, nothing is recorded.
  written_.Remember(VolumeFile(target_.Dir, target_.Name, ".000", *next - 1));
  if (!target_.Floppy) return kYes;
  const bool go = ChangeDisk(*next);
  // Needed after a cancelled change too, since ARJ still has to receive the "n" on its terminal.
  BackToArj();
  return go ? kYes : kNo;
}

bool BackupVolumeChanger::ChangeDisk(int next) {
  const char drive = target_.Drive;
  // Disks count from 1 whatever the first extension is: with FirstNumber 5, volume 7 goes on disk
  // 3.
  const std::string disk = text::IntToText(next - target_.FirstNumber + 1);
  if (IsCancelKey(Ask("  Bitte Backup-Diskette Nr. "_dos + disk + " in Laufwerk " + drive + ": einlegen  ",
                      "  und Taste drücken ([Esc] = Abbruch)  "_dos)))
    return false;
  const std::string volume = VolumeFile(target_.Dir, target_.Name, ".000", next);
  // Each round tests the drive afresh after a key. Readiness comes first because the other tests
  // read the disk, and the batch file runs only on a disk that passed both tests before it.
  while (true) {
    ui::Key key = 0;
    if (!DriveReadyFor(drive)) {
      key = NotReadyBox(drive);
    } else if (written_.AnyIn(target_.Dir)) {
      // Emptying or formatting this disk would destroy a volume just written.
      key = Warn("  Diese Diskette enthält schon einen Teil dieses Backups !  "_dos,
                 "  Bitte nächste Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos);
    } else {
      // Runs before the search for the volume name, so that a file the batch file removes no
      // longer counts against the disk.
      if (!target_.BatchFile.empty()) {
        BackToArj();
        dos::RunBatchFile(target_.BatchFile, "");
        // The formatter may have left the screen ARJ writes on (a run inside ARJ's is no child
        // of the shell's, whose end the launcher would report).
        ui::ChildProgramEnded();
      }
      // ARJ would try to update a volume it finds under the name: an older backup stays whole.
      if (!dos::FileExists(volume)) return true;
      key = Warn("  Auf der Diskette liegt schon eine Datei "_dos + text::NamePart(volume) + " !  ",
                 "  Bitte andere Diskette einlegen und Taste drücken ([Esc] = Ende)  "_dos);
    }
    if (IsCancelKey(key)) return false;
  }
}

// last_ starts at the first volume, so LastVolume is right even when the restore ends without a
// question from ARJ.
RestoreVolumeChanger::RestoreVolumeChanger(char drive, std::string dir, std::string name, std::string firstExt,
                                           int firstNumber)
    : drive_(drive),
      floppy_(dos::IsFloppy(drive)),
      dir_(std::move(dir)),
      name_(std::move(name)),
      firstExt_(std::move(firstExt)),
      last_(firstNumber) {}

std::optional<std::string> RestoreVolumeChanger::Answer(std::string_view output) {
  const std::optional<int> next = NextVolumeQuestion(output);
  if (!next) return std::nullopt;
  last_ = *next;
  if (!floppy_) return kYes;
  const bool go = ChangeDisk(*next);
  BackToArj();
  return go ? kYes : kNo;
}

bool RestoreVolumeChanger::ChangeDisk(int next) {
  if (IsCancelKey(Ask("  Bitte nächste Backup-Diskette in Laufwerk "_dos + drive_ + ": legen und Taste drücken.  "_dos, "")))
    return false;
  // A restore disk is judged by the name of the volume alone: for firstExt ".ARJ" and volume 2,
  // the file ending in ".A02" must be on it.
  const std::string volume = VolumeFile(dir_, name_, firstExt_, next);
  while (true) {
    ui::Key key = 0;
    if (!DriveReadyFor(drive_))
      key = NotReadyBox(drive_);
    else if (!dos::FileExists(volume))
      key = Warn("Falsche Diskette im Laufwerk !", "  Bitte Diskette mit "_dos + text::NamePart(volume) +
                                                       " einlegen und Taste drücken ([Esc] = Ende)  "_dos);
    else
      return true;
    if (IsCancelKey(key)) return false;
  }
}

}  // namespace shell::backup
