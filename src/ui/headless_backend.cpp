/*
 * Stores each presented frame and hands out scripted events front to back; an empty script yields
 * a default event at once.
 */
#include "ui/headless_backend.h"

namespace ui {

void HeadlessBackend::Present(const ScreenCells& cells, int, int, int, int) {
  shown = cells;
  ++frames;
}

InputEvent HeadlessBackend::Poll(int) {
  if (script.empty()) return {};
  const InputEvent ev = script.front();
  script.pop_front();
  return ev;
}

bool HeadlessBackend::ScriptExhausted() {
  if (!script.empty()) return false;
  ++exhaustedReads;
  return true;
}

}  // namespace ui
