// File and directory operations on DOS paths. None of them stops the program: they return a flag
// or a DOS error code, and the delete and rename operations leave it in LastDosError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// DOS error code of the last delete, rename or move (0 = success).
extern int LastDosError;

// A file pattern ending in '\', naming a directory (attribute exactly 10h) or a root gets "*.*";
// a bare drive ("C:") becomes that drive's current directory with "*.*".
std::string ExpandSpec(std::string_view spec);

bool FileExists(std::string_view name);     // a file that can be opened for reading
bool EntryExists(std::string_view spec);    // a search with attribute 3Fh finds anything
bool DirExists(std::string_view dir);       // true for ""; otherwise a directory one can enter
bool FloppyReady(char drive);               // the first sector of the floppy's device can be read

std::uint8_t GetAttr(std::string_view name);                     // 255 on error
std::uint8_t SetAttr(std::string_view name, std::uint8_t attr);  // attr, or 0 on error

// Lets the host run a file (a self-extracting archive, which DOS runs by its name alone): every
// class that may read it may execute it. False when it cannot be changed.
bool MarkExecutable(std::string_view name);

// Deletes a file (a link deletes the link only); read-only files and directories are refused.
bool DeleteFile(std::string_view name);
// Creates or replaces a file with the bytes: 0, or the DOS error of the first step that failed.
int WriteWholeFile(std::string_view name, std::string_view bytes);
// Deletes every entry found for spec with attribute 3Fh.
void DeleteMatching(std::string_view spec);
// Renames within one drive; an existing target is never replaced.
bool RenameFile(std::string_view oldName, std::string_view newName);
std::int64_t FileSizeOf(std::string_view name);  // -1 when the file cannot be opened

// Copies contents, date and time, and attributes; false (LastDosError set) when the copy is not
// complete. The copy is made whole (whole_files.h), so the target's name never holds a partial
// file. A target that is the source itself, a link, a directory or read-only is refused and left
// as it is.
bool CopyFile(std::string_view source, std::string_view target);
// Same drive: rename, replacing an existing target. Another drive (or another host file system
// under one drive): a whole copy, and the source is deleted last. Targets are refused as by
// CopyFile. The source itself is never lost.
bool MoveFile(std::string_view source, std::string_view target);

// Creates every missing directory of path; 0, 3 for an empty path, or the DOS error code of the
// first level that cannot be created. Current directories stay as they are.
int MakePath(std::string_view path);

// Removes dir when it is an empty directory (never a drive root); false otherwise.
bool RemoveEmptyDir(std::string_view dir);

// Removes dir with its files and subdirectories. Directories that are not plain (hidden, system,
// read-only) stay with their contents and so do their parents. Links are removed, never followed;
// mount points (bind mounts too) are never entered; /proc, /sys, /dev and drive roots are never removed.
void DeleteTree(std::string_view dir);

}  // namespace dos
