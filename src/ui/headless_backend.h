// The backend of the tests: keeps the cells, takes input from a script, never waits.
#pragma once

#include <deque>

#include "ui/backend.h"

namespace ui {

class HeadlessBackend : public Backend {
 public:
  void Present(const ScreenCells& cells, int cursorCol, int cursorRow, int cursorStart, int cursorEnd) override;
  InputEvent Poll(int timeoutMs) override;
  bool ScriptExhausted() override;
  void Sleep(int ms) override { slept += ms; }
  void Bell() override { ++bells; }
  bool MouseAvailable() const override { return true; }

  std::deque<InputEvent> script;
  int exhaustedReads = 0;
  int frames = 0;
  long slept = 0;
  int bells = 0;
  ScreenCells shown{};
};

}  // namespace ui
