#include "ui/filelist_dir.h"

#include "dos/drives.h"
#include "dos/files.h"
#include "dos/find.h"
#include "dos/paths.h"

namespace ui::filelist_dir {

namespace {
constexpr int kNoMoreFiles = 18;
}

bool CurrentDirectory(std::string& dir) {
  dir = dos::GetCurrentDir();
  return !dir.empty();
}

bool CurrentDirOfDrive(char letter, std::string& dir) {
  if (!dos::DriveValid(letter)) return false;
  dir = dos::GetCurrentDir(letter);
  return !dir.empty();
}

bool DriveAnswers(char letter) {
  if (!dos::DriveValid(letter)) return false;
  if (dos::IsFloppy(letter) && !dos::FloppyDevice(letter).empty()) return dos::FloppyReady(letter);
  return true;
}

bool DirectoryExists(const std::string& dosDir) { return dos::DirExists(dosDir); }

bool FindEntries(const std::string& dosDir, const std::string& mask, std::uint8_t attr,
                 std::vector<FoundEntry>& out) {
  out.clear();
  dos::FindState state;
  dos::SearchRec rec;
  int rc = dos::FindFirst(dosDir + mask, attr, state, rec);
  if (rc == kNoMoreFiles) return true;
  while (rc == 0) {
    FoundEntry e;
    e.Name = rec.Name;
    e.Attr = rec.Attr;
    e.Time = rec.Time;
    e.Size = rec.Size < 0 ? 0 : static_cast<std::uint64_t>(rec.Size);
    out.push_back(e);
    rc = dos::FindNext(state, rec);
  }
  return rc == kNoMoreFiles;
}

bool ChangeDirectory(const std::string& dosDir) {
  if (dosDir.size() >= 2 && dosDir[1] == ':' && dos::ChangeDrive(dosDir[0]) != 0) return false;
  return dos::ChangeDir(dosDir) == 0;
}

}  // namespace ui::filelist_dir
