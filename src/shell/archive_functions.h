// The everyday archive functions of the menus: archive, extract, delete, view, list, test, print.
#pragma once

#include <functional>
#include <string>

namespace shell {

// Archive with the status screen's letter, garble "g", extract "x", delete "d", remove paths "r".
void ArchiveByLetter(char letter);
enum class PickKind { Extract, Delete, Rename };
void PickAndProcess(PickKind kind);
void PickAndView();
void ViewFiles();
void ArchiveDirectory();
void TestArchive();
void ListArchive(bool backupFiles);
void ListVerbose();
void PrintContents();

// The virus scanner's check of files before archiving or after extracting: 0 clean. It does
// nothing (0) until scanning is built; set by the scanner module.
struct ScanRequest {
  std::string Spec;
  bool Subdirectories = false;
  bool AskDelete = false;
};
extern std::function<int(const ScanRequest&)> ScanFilesHook;

// Binds the functions above to their menu positions.
void BindArchiveFunctions();

}  // namespace shell
