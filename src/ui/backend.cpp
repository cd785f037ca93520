/*
 * Routes drawing, suspension and the bell to one current backend, either the terminal or the
 * scripted headless one. InitScreen chooses it after resetting the layer, and DoneScreen falls
 * back to headless. Around a child program the screen is suspended, and UpdateScreen then shows
 * nothing until the cells differ from those saved at that moment.
 */
#include "ui/backend.h"

#include <memory>

#include "ui/headless_backend.h"
#include "ui/terminal_backend.h"
#include "ui/window.h"

namespace ui {

Key HeadlessExhaustedKey = KeyEsc;

namespace {
HeadlessBackend headless;
std::unique_ptr<Backend> terminal;
// Never null; it points to headless whenever no terminal backend is held.
Backend* current = &headless;
bool suspended = false;
// The cells as they were handed to the child: drawing anything else takes the screen back.
ScreenCells cellsAtSuspend;

void ResetLayer() {
  ResetScreenCells();
  ResetWindowStack();
  ResetKeyReader();
  FullWindow();
  WindowStyle = 6;
  ShadowColour = 8;
  MotionKeysOff = false;
  IdleHook = nullptr;
  KeyHook = nullptr;
  suspended = false;
}
}  // namespace

bool InitScreen(BackendKind kind) {
  DoneScreen();
  ResetLayer();
  // Discards the old script and counters, so tests must push their input after InitScreen.
  headless = HeadlessBackend{};
  HeadlessExhaustedKey = KeyEsc;
  bool ok = true;
  current = &headless;
  if (kind == BackendKind::Terminal) {
    terminal = StartTerminalBackend();
    if (terminal) current = terminal.get();
    else ok = false;
  }
  SetColourScreen(current->ColourAvailable());
  CursorNormal();
  MousePresent = current->MouseAvailable();
  MotionRows = 1;
  MotionCols = 3;
  return ok;
}

void DoneScreen() {
  if (terminal) {
    terminal->Shutdown();
    terminal.reset();
  }
  // The terminal object is gone by now, so the pointer must leave it; repeated calls are harmless.
  current = &headless;
  suspended = false;
}

Backend& CurrentBackend() { return *current; }

void UpdateScreen() {
  if (suspended) {
    // Only cells are compared: moving the cursor alone does not take the screen back.
    if (Cells() == cellsAtSuspend) return;
    ResumeScreen();
    return;
  }
  current->Present(Cells(), CursorCol(), CursorRow(), CursorStart(), CursorEnd());
}

// Calls do not nest: a second one does nothing, and one ResumeScreen ends the suspension.
void SuspendScreen() {
  if (suspended) return;
  // Shows pending drawing first; once suspended, it would no longer reach the terminal.
  UpdateScreen();
  current->Suspend();
  cellsAtSuspend = Cells();
  suspended = true;
}

void SuspendScreenShowing() {
  if (suspended) return;
  UpdateScreen();
  current->SuspendShowing(Cells(), CursorCol(), CursorRow(), TextAttr());
  cellsAtSuspend = Cells();
  suspended = true;
}

void ResumeScreen() {
  if (!suspended) return;
  current->Resume();
  // Must be cleared before UpdateScreen, which would otherwise see a suspended screen and not
  // present the frame.
  suspended = false;
  UpdateScreen();
}

bool ScreenSuspended() { return suspended; }

void ChildProgramEnded() {
  if (suspended) current->ChildEnded();
}

// Queues into the headless script even while the terminal is current; events are appended in call
// order.
void HeadlessPushKey(Key key, bool extended) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::KeyPress;
  ev.key = key;
  ev.extended = extended;
  headless.script.push_back(ev);
}

void HeadlessPushKeys(std::string_view keys) {
  for (char c : keys) HeadlessPushKey(static_cast<Key>(c));
}

void HeadlessPushMouse(int col, int row, bool left, bool right) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Mouse;
  ev.col = col;
  ev.row = row;
  ev.left = left;
  ev.right = right;
  headless.script.push_back(ev);
}

void HeadlessPushTimeout() {
  InputEvent ev;
  ev.kind = InputEvent::Kind::Timeout;
  headless.script.push_back(ev);
}

// Drops the waiting events only; the counters below keep their values.
void HeadlessClearInput() { headless.script.clear(); }
int HeadlessPendingInput() { return static_cast<int>(headless.script.size()); }
int HeadlessExhaustedReads() { return headless.exhaustedReads; }
int HeadlessFrames() { return headless.frames; }
long HeadlessSleptMs() { return headless.slept; }
int HeadlessBells() { return headless.bells; }

void Bell() { current->Bell(); }

}  // namespace ui
