/*
 * Adapts the DOS view's drive, directory and search calls to plain success flags and result lists
 * for the file list window, keeping no state between calls.
 */
#include "ui/filelist_dir.h"

#include "dos/attributes.h"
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
  // A valid floppy letter whose device name is empty skips the readiness test and counts as
  // answering.
  if (dos::IsFloppy(letter) && !dos::FloppyDevice(letter).empty()) return dos::FloppyReady(letter);
  return true;
}

bool DirectoryExists(const std::string& dosDir) { return dos::DirExists(dosDir); }

bool FindEntries(const std::string& dosDir, const std::vector<SearchPass>& passes, std::vector<FoundEntry>& out) {
  out.clear();
  dos::FindState state;
  dos::SearchRec rec;
  bool first = true;
  for (const SearchPass& pass : passes) {
    // `first` stays set here, so the first non-empty mask still opens the search.
    if (pass.Mask.empty()) continue;  // finds nothing
    const dos::FindOnly only = pass.Attr == dos::AttrDirectory ? dos::FindOnly::PlainDirectories : dos::FindOnly::DosRules;
    // The mask is appended directly, so "C:\WORK\" needs its trailing backslash; later passes
    // reuse `state`.
    int rc = first ? dos::FindFirst(dosDir + pass.Mask, pass.Attr, state, rec, only)
                   : dos::FindAgain(pass.Mask, pass.Attr, state, rec, only);
    first = false;
    for (; rc == 0; rc = dos::FindNext(state, rec))
      out.push_back({std::move(rec.Name), rec.Attr, rec.Size < 0 ? 0 : static_cast<std::uint64_t>(rec.Size), rec.Time});
    // Code 18 also ends a pass without matches, so later passes still run; after other codes `out`
    // keeps the entries found so far.
    if (rc != kNoMoreFiles) return false;
  }
  return true;
}

bool ChangeDirectory(const std::string& dosDir) {
  if (dosDir.size() >= 2 && dosDir[1] == ':' && dos::ChangeDrive(dosDir[0]) != 0) return false;
  return dos::ChangeDir(dosDir) == 0;
}

}  // namespace ui::filelist_dir
