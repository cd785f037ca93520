// The files a backup saves and marks. ARJ 3.10 on Linux knows no archive bits, so the shell
// finds the files itself (the DOS way, as ARJ would find them for the file specification), hands
// ARJ the list, and clears the bits of exactly those files once ARJ has saved them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell::backup {

struct BackupFile {
  std::string ArjName;   // the host name as ARJ is to get it: relative to the current directory when
                         // the typed file pattern was relative, else the absolute host path
  std::string HostPath;  // absolute
};

// The plain files the words of a file specification name from the current directory: DOS
// wildcards in DOS names, list files ("!NAME", exact host names or host patterns a line), in all
// subdirectories too with `subdirectories`. Hidden and system files and hidden directories are
// left out as DOS ARJ leaves them, and so are files an exclusion word ("-x*.BAK") names.
std::vector<BackupFile> FilesOfSpec(std::string_view fileSpec, bool subdirectories);

// The switch words of a file specification ("-x*.BAK"), each with a blank in front, for ARJ.
std::string SwitchWordsOf(std::string_view fileSpec);

// Only the files whose archive bit is set or that changed after the backup that cleared it.
std::vector<BackupFile> ChangedFiles(const std::vector<BackupFile>& files);

// Clears the archive bits of the saved files and keeps the backup's times with them.
void MarkSaved(const std::vector<BackupFile>& files, std::int64_t listedAt);

}  // namespace shell::backup
