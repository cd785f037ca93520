// Screen-page files (TROVAM.GEN, DOSSCR.GEN): whole 80 x 25 screens, 4000 bytes a page,
// character then attribute for every cell, row by row, no header.
#pragma once

#include <string>

namespace config {

inline constexpr int kScreenPageBytes = 4000;

// Copies page n (from 1) of the file over the whole screen. Nothing happens (false) when the file
// does not exist or holds no complete page n.
bool ShowScreenPage(const std::string& hostPath, int page);

// Appends the current screen as a new page, creating the file when needed; false when it
// cannot be written.
bool SaveScreenPage(const std::string& hostPath);

}  // namespace config
