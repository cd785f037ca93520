// The maintenance functions of the archive menus: merging archives, the repair, comments, the
// conversion between plain and self-extracting archives, the index files of the backup and the
// backup-flag menu.
#pragma once

#include <string>
#include <string_view>

namespace shell {

void MergeArchives();
void RepairArchive();
void CommentFiles();
void CommentFromFile();
void CommentToFile();
// Source and target extension with their dots: (".ARJ", ".EXE") to self-extracting, (".EXE",
// ".ARJ") back to plain.
void ConvertArchive(std::string sourceExt, std::string targetExt);
void ViewIndexFiles();
void BackupFlagMenu();

// A free name beside `stem`: stem + "." + prefix + a digit ("TEST.$$0" ... "TEST.$$9"); "" when
// all ten are taken.
std::string UnusedName(const std::string& stem, std::string_view prefix = "$$");

void BindMaintenanceFunctions();

}  // namespace shell
