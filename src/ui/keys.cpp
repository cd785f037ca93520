#include "ui/keys.h"

#include <optional>

#include "ui/backend.h"
#include "ui/key_decode.h"
#include "text/strings.h"

namespace ui {

bool MousePresent = false;
bool MotionKeysOff = false;
int MotionRows = 1;
int MotionCols = 3;
bool LastKeyExtended = false;
IdleHookFn IdleHook;
KeyHookFn KeyHook;

void SetIdleHook(IdleHookFn hook) { IdleHook = std::move(hook); }
void SetKeyHook(KeyHookFn hook) { KeyHook = std::move(hook); }

namespace {

constexpr int kPollMs = 50;  // short, so that the idle hook (the clock) keeps running
constexpr int kTimedStepMs = 100;

struct Decoded {
  Key key;
  bool extended;
};

// Pointer and buttons as the last mouse report left them; the anchor is where motion is measured from.
struct MouseTrack {
  int col = 40, row = 13;
  bool left = false, right = false;
  bool known = false;  // no report seen yet
  int anchorCol = 40, anchorRow = 13;
} mouse;

std::optional<Decoded> lookAhead;

// One event to a code of ours, or nothing. Button codes fire on the press; both buttons give nothing.
std::optional<Decoded> Interpret(const InputEvent& ev, bool allowMotion) {
  switch (ev.kind) {
    case InputEvent::Kind::KeyPress:
      if (ev.key == 0) return std::nullopt;
      return Decoded{ev.key, ev.extended};
    case InputEvent::Kind::Mouse: {
      Key code = 0;
      const bool leftPressed = ev.left && !mouse.left, rightPressed = ev.right && !mouse.right;
      const bool buttonsChanged = ev.left != mouse.left || ev.right != mouse.right;
      if (leftPressed && !ev.right) code = KeyMouseLeft;
      if (rightPressed && !ev.left) code = KeyMouseRight;
      mouse.left = ev.left;
      mouse.right = ev.right;
      mouse.col = ev.col;
      mouse.row = ev.row;
      // A terminal reports where a click happens, not how far the pointer travelled to get there:
      // a button report (or the first report at all) only moves the anchor.
      if (buttonsChanged || !mouse.known) {
        mouse.known = true;
        mouse.anchorCol = ev.col;
        mouse.anchorRow = ev.row;
      } else if (allowMotion && !MotionKeysOff) {
        const Key motion = MotionKey(mouse.anchorCol, mouse.anchorRow, ev.col, ev.row, MotionCols, MotionRows);
        if (motion) {
          code = motion;
          mouse.anchorCol = ev.col;
          mouse.anchorRow = ev.row;
        }
      }
      if (!code) return std::nullopt;
      return Decoded{code, true};
    }
    default:
      return std::nullopt;
  }
}

Key ReadKeyWith(bool allowMotion) {
  mouse.anchorCol = mouse.col;
  mouse.anchorRow = mouse.row;
  Backend& backend = CurrentBackend();
  Decoded got{0, false};
  for (;;) {
    if (lookAhead) {
      got = *lookAhead;
      lookAhead.reset();
      break;
    }
    if (IdleHook) IdleHook();
    UpdateScreen();
    if (backend.ScriptExhausted()) {
      got = {HeadlessExhaustedKey, false};
      break;
    }
    if (auto decoded = Interpret(backend.Poll(kPollMs), allowMotion)) {
      got = *decoded;
      break;
    }
  }
  LastKeyExtended = got.extended;
  Key key = got.key;
  if (KeyHook) KeyHook(key);
  return key;
}

}  // namespace

Key ReadKey() { return ReadKeyWith(true); }
Key ReadKeyNoMotion() { return ReadKeyWith(false); }
Key ReadKeyUpper() { return static_cast<Key>(text::UpCaseChar(static_cast<char>(ReadKeyNoMotion()))); }

Key ReadKeyTimed(int ms) {
  Backend& backend = CurrentBackend();
  const int steps = ms / kTimedStepMs - 1;
  for (int step = 0; step < steps;) {
    std::optional<Decoded> decoded;
    if (lookAhead) {
      decoded = lookAhead;
      lookAhead.reset();
    } else {
      UpdateScreen();
      const InputEvent ev = backend.Poll(kTimedStepMs);
      if (ev.kind == InputEvent::Kind::Timeout) break;
      if (ev.kind == InputEvent::Kind::Nothing) ++step;
      decoded = Interpret(ev, false);
    }
    if (decoded) {
      LastKeyExtended = decoded->extended;
      return decoded->key;
    }
  }
  return KeyNone;
}

void WaitKeyOrTime(int ms) { ReadKeyTimed(ms); }

void WaitKeyOrTimeKeepingKey(int ms) {
  // A click only ends the wait: at the notice's place it meant nothing else.
  const Key key = ReadKeyTimed(ms);
  if (key != KeyNone && key != KeyMouseLeft && key != KeyMouseRight) lookAhead = Decoded{key, LastKeyExtended};
}

bool KeyPressed() {
  if (lookAhead) return true;
  UpdateScreen();
  for (;;) {
    const InputEvent ev = CurrentBackend().Poll(0);
    if (ev.kind == InputEvent::Kind::Nothing || ev.kind == InputEvent::Kind::Timeout) return false;
    if (auto decoded = Interpret(ev, false)) {
      lookAhead = decoded;
      return true;
    }
  }
}

void FlushKeys() {
  lookAhead.reset();
  CurrentBackend().FlushTypeAhead();
}

void ResetKeyReader() {
  lookAhead.reset();
  mouse = MouseTrack{};
  LastKeyExtended = false;
}

}  // namespace ui
