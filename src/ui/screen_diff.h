// Which cells changed between two frames: the terminal writes only those.
#pragma once

#include <vector>

#include "ui/screen.h"

namespace ui {

struct CellRun {
  int row;    // 1-based
  int col;    // first changed column, 1-based
  int count;  // consecutive changed cells
  bool operator==(const CellRun&) const = default;
};

// Runs of changed cells, row by row, left to right.
std::vector<CellRun> ChangedRuns(const ScreenCells& previous, const ScreenCells& next);

}  // namespace ui
