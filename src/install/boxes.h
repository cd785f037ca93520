// The installer's questions, messages and windows other than the main window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keys.h"

namespace install {

// A question at row 11, black on magenta, the line blue on light grey; the key upper-cased.
ui::Key Question(std::string_view line);
ui::Key Question(std::string_view line1, std::string_view line2);

// The target may not be the package directory.
void TargetIsPackageBox();
// A directory that cannot be created: the target (archiveDir false) or the archive directory.
void DirectoryFailureWindow(const std::string& dir, bool archiveDir);
// The target drive has too little free space.
void NoSpaceBox(std::uint64_t needed);
// "Dateien werden kopiert ..." while the files move; the caller closes it.
void OpenCopyWindow();
// The ARJ 2.4 window: true for "J".
bool AskArjVersion();
// The environment cannot take the variables.
void ReportEnvSpace(std::size_t needed, std::size_t free, std::size_t proposed);
// A title and DOS names in one box (files missing from the package, files that stayed there).
void FileListBox(std::string_view title, const std::vector<std::string>& names);
// The package directory belongs to the package manager: nothing is moved.
void PackageManagerBox();
// Instead of the warm start: the changes take effect at the next login.
void NextLoginNotice();

}  // namespace install
