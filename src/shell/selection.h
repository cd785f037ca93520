// The selection file TROVAM.SEL and the plain file operations of the utilities menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// Sum of the lengths of the names last written into the selection file, and whether an empty
// directory was chosen whole (with "*.*" and " -r").
extern std::uint16_t SelectionLength;
extern bool WholeDirChosen;

// Writes names one per line with LF (ARJ reads a CR as part of the name); false (LastDosError
// set) when the file cannot be made. A name holding a line break would read as two other names:
// it is left out, and its index goes into `leftOut`.
bool WriteNameList(const std::string& dosPath, const std::vector<std::string>& names,
                   std::vector<std::size_t>* leftOut = nullptr);

// The box that names the files a list file could not hold (CP437 names as the list showed them).
void LeftOutBox(const std::vector<std::string>& shownNames);

// A file found by ListFiles: its DOS name, its exact host name and its size.
struct FileItem {
  std::string DosName;
  std::string HostName;
  std::int64_t Size = 0;
};

// The files of a DOS file pattern found with the search attribute (directories and volume labels
// left out, at most 1024) with their pick-list lines. 0, or the DOS error of the search (18 when
// nothing matched).
int ListFiles(const std::string& spec, std::uint8_t attr, std::vector<FileItem>& items,
              std::vector<std::string>& lines);

// TROVAM.SEL belongs to the shell that wrote it (two shells of one user share the temporary
// directory): every writer reports its write, and the end of the shell, also by a signal,
// removes only a file this shell made.
void SelectionFileWritten();
void RemoveOwnSelectionFile();

// Whether ChooseDirectory's result code means a directory was chosen (an empty floppy's too).
bool DirectoryWasChosen(int code);

void SelectFiles();
// Mode 0 copies or moves archives, 1 deletes archives, 2 deletes files of any directory.
enum class FileOpKind { CopyOrMoveArchives = 0, DeleteArchives = 1, DeleteFiles = 2 };
void ArchiveFileOps(FileOpKind kind);
void DeleteBranch();

// Whether the drive of a copy target ("B:" or a directory) has room for `needed` bytes; a drive
// whose free space cannot be read has none.
bool TargetHasRoom(const std::string& target, std::int64_t needed);

// Deletes a directory branch in its wait window. After ARJ moved the files of a branch into an
// archive (onlyEmptied), only the directories left empty go: files ARJ did not take are never lost.
void DeleteBranchWithWindow(const std::string& chosenDir, const std::string& rememberedDir, bool onlyEmptied);

}  // namespace shell
