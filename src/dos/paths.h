// Translation between DOS paths (CP437, "C:\WORK\REPORT~1.PDF", relative, drive-relative "C:FOO")
// and host paths (UTF-8), and the current drive and directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A DOS path resolved against the drive table: drive, its host root and the host names below it.
struct ResolvedPath {
  char Drive = 0;
  std::string Root;
  std::vector<std::string> Parts;
  std::string Host() const;
};

// Resolves drive, current directory, "." and ".." (never above the root) and DOS names to host
// names. '/' separates like '\'. Returns 0, or 15 for a drive that is not mapped.
int ResolveDosPath(std::string_view dosPath, ResolvedPath& out);

// The host path of a DOS path, for opening it with fopen or std::fstream; empty for an unmapped drive.
std::string HostPathOf(std::string_view dosPath);

// The full DOS path of a host path ("C:\WORK\REPORT~1.PDF"); empty when no drive maps it.
std::string DosPathOf(std::string_view hostPath);

// The full DOS form of a DOS path: drive, current directory and DOS names filled in.
std::string FullDosPath(std::string_view dosPath);

// Drive letter of a DOS path: its own, or the current drive.
char DriveOf(std::string_view dosPath);

// Current drive and directories. Changing the current directory of the current drive changes the
// host working directory too, so that child programs start where the user is.
char GetCurrentDrive();
int ChangeDrive(char letter);                   // 0 or a DOS error code
std::string GetCurrentDir(char letter = 0);      // "C:\WORK"; 0 is the current drive; empty if unmapped
int ChangeDir(std::string_view dosPath);         // 0 or a DOS error code; the current drive stays
// Makes the directory current together with its drive, as a program's "change to this directory"
// means it: children then start there. Nothing changes when the directory cannot be entered.
int EnterDir(std::string_view dosPath);          // 0 or a DOS error code

}  // namespace dos
