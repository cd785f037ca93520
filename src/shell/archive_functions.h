// The everyday archive functions of the menus: archive, extract, delete, view, list, test, print.
#pragma once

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

// Binds the functions above to their menu positions.
void BindArchiveFunctions();

}  // namespace shell
