// The status screen behind the pull-down menu: every current choice of the session.
#pragma once

#include <cstdint>
#include <functional>

namespace shell {

// Totals of the current archive for the compression status line; false when it cannot be read.
struct ArchiveTotals {
  std::uint64_t Uncompressed = 0;
  std::uint64_t Compressed = 0;
};
extern std::function<bool(ArchiveTotals&)> ReadArchiveTotals;

void DrawStatusScreen();
void DrawSwitchLine();
void DrawStatusLine();
// Rows 19 and 21 and the small fields the hot keys rewrite without a full redraw.
void DrawFileSpecField();
void DrawArchiveNameField();
void DrawMethodField();
void DrawSfxField();
void DrawExtensionField();

}  // namespace shell
