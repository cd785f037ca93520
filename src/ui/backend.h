// Where the screen goes and where keys come from.
// Programs use the terminal backend, tests the headless one:
//   ui::InitScreen(ui::BackendKind::Terminal)   or   ui::InitScreen(ui::BackendKind::Headless)
#pragma once

#include <memory>
#include <string_view>

#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

// One input event as a backend reports it: a decoded key, a raw mouse report, or a timed-out wait.
struct InputEvent {
  enum class Kind { Nothing, KeyPress, Mouse, Timeout } kind = Kind::Nothing;
  Key key = 0;              // Kind::KeyPress: the key code (already one byte); 0 is dropped
  bool extended = false;    // Kind::KeyPress: it came from an extended key, not a character
  int col = 0, row = 0;     // Kind::Mouse: pointer cell (1-based)
  bool left = false, right = false;  // Kind::Mouse: buttons held after this report
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the cells and the cursor as they stand now.
  virtual void Present(const ScreenCells& cells, int cursorCol, int cursorRow, int cursorStart,
                       int cursorEnd) = 0;
  // Waits up to timeoutMs (0: just look) for one input event.
  virtual InputEvent Poll(int timeoutMs) = 0;
  // Asked by a reader about to wait: true when no input will ever come (an exhausted script);
  // ReadKey then stops waiting.
  virtual bool ScriptExhausted() { return false; }
  // Drops keys typed ahead (a script is kept: its keys are the test's deliberate input).
  virtual void FlushTypeAhead() {}
  virtual void Sleep(int ms) = 0;
  // The terminal's bell (the PC speaker's tone).
  virtual void Bell() {}
  virtual bool MouseAvailable() const { return false; }
  virtual bool ColourAvailable() const { return true; }
  // Hand the terminal back for a child program and take it again (full redraw).
  virtual void Suspend() {}
  // Suspend, leaving the cells on the terminal with the cursor at its cell and the colours of
  // plain text set, so that a child starts on that screen and writes in those colours (the DOS
  // shell under its banner).
  virtual void SuspendShowing(const ScreenCells&, int /*cursorCol*/, int /*cursorRow*/, unsigned char /*textAttr*/) {
    Suspend();
  }
  virtual void Resume() {}
  // While suspended: the child program has ended (its output stays until Resume).
  virtual void ChildEnded() {}
  // While suspended: one line of text (CP437) on the bottom row of the terminal's own screen, as the
  // pause after a child writes it on row 25; the child's output stays above it.
  virtual void WriteSuspendedLine(std::string_view, unsigned char) {}
  // Plain text output while a child's screen is shown: straight to the terminal ('\n' ends a line).
  virtual void WriteSuspendedText(std::string_view) {}
  // Gives the terminal back for good.
  virtual void Shutdown() {}
};

enum class BackendKind { Terminal, Headless };

// True when standard input and output are a terminal and TERM names one that can show a screen
// (set, not "dumb", known to terminfo with cursor addressing): a run started from cron or a
// script has none. FullScreenTerminalProblem (terminal_backend.h) says why not.
bool TerminalAvailable();

// Resets the screen layer (cells, window stack, cursor, palette, mouse state, hooks) and starts
// the backend. False when the terminal cannot be used (no tty, no terminfo); the layer then runs
// headless so that drawing stays harmless.
bool InitScreen(BackendKind kind);
// Gives the terminal back (also done at exit and on SIGINT, SIGTERM, SIGHUP).
void DoneScreen();
Backend& CurrentBackend();
// Shows the changes since the last frame now (the key readers do this before they wait).
void UpdateScreen();

// Sounds the terminal's bell.
void Bell();

// Around child programs: the terminal in normal mode with its own screen, then ours again.
void SuspendScreen();
// SuspendScreen with the current screen left on the terminal for the child.
void SuspendScreenShowing();
void ResumeScreen();
bool ScreenSuspended();
// After every child program that ran while the screen was suspended.
void ChildProgramEnded();

// Headless backend: keys come from a script. When the script is empty, ReadKey does not wait:
// it returns HeadlessExhaustedKey (Esc unless changed; InitScreen resets it) every time, and timed
// waits time out at once. FlushKeys keeps the script.
extern Key HeadlessExhaustedKey;
void HeadlessPushKey(Key key, bool extended = false);
void HeadlessPushKeys(std::string_view keys);  // each byte one key code
void HeadlessPushMouse(int col, int row, bool left, bool right);
// The current wait times out (ReadKeyTimed gives KeyNone; ReadKey calls IdleHook and goes on).
void HeadlessPushTimeout();
void HeadlessClearInput();
int HeadlessPendingInput();
// How often a reader found the script empty.
int HeadlessExhaustedReads();
// Bells sounded so far.
int HeadlessBells();
// Frames presented and milliseconds slept so far (no real time passes headless).
int HeadlessFrames();
long HeadlessSleptMs();

}  // namespace ui
