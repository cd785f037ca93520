/*
 * Compares two screens cell by cell, character and attribute, and joins neighbouring differences
 * into runs that never cross a row end.
 */
#include "ui/screen_diff.h"

namespace ui {

std::vector<CellRun> ChangedRuns(const ScreenCells& previous, const ScreenCells& next) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= kScreenRows; ++row) {
    int col = 1;
    while (col <= kScreenCols) {
      auto at = [row](int c) { return static_cast<std::size_t>((row - 1) * kScreenCols + c - 1); };
      if (previous[at(col)] == next[at(col)]) {
        ++col;
        continue;
      }
      const int first = col;
      while (col <= kScreenCols && !(previous[at(col)] == next[at(col)])) ++col;
      // col already stands one past the run: changes in columns 5 to 7 give first 5, col 8, count
      // 3.
      runs.push_back({row, first, col - first});
    }
  }
  return runs;
}

}  // namespace ui
