// Keyboard and mouse: every key and mouse event becomes one byte.
// Characters arrive as typed (CP437), extended keys as scan code + 128 (modulo 256) or, for the
// scan codes 80h-8Ch, scan code + 6; mouse buttons and mouse motion have codes of their own.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

using Key = std::uint8_t;

// Code of an extended key from its PC scan code.
constexpr Key ExtendedKey(int scan) {
  return static_cast<Key>(scan >= 0x80 && scan <= 0x8C ? scan + 6 : (scan + 128) % 256);
}

inline constexpr Key KeyNone = 0;  // ReadKeyTimed: the time ran out
inline constexpr Key KeyBackspace = 8;
inline constexpr Key KeyTab = 9;
inline constexpr Key KeyEnter = 13;
inline constexpr Key KeyEsc = 27;
inline constexpr Key KeySpace = 32;

inline constexpr Key KeyUmlautLowerU = 129;  // ü
inline constexpr Key KeyUmlautLowerA = 132;  // ä
inline constexpr Key KeyUmlautLowerO = 148;  // ö
inline constexpr Key KeyUmlautUpperA = 142;  // Ä
inline constexpr Key KeyUmlautUpperO = 153;  // Ö
inline constexpr Key KeyUmlautUpperU = 154;  // Ü
inline constexpr Key KeySharpS = 225;        // ß

inline constexpr Key KeyShiftTab = ExtendedKey(0x0F);  // 143

inline constexpr Key KeyF1 = ExtendedKey(0x3B);  // 187
inline constexpr Key KeyF2 = ExtendedKey(0x3C);
inline constexpr Key KeyF3 = ExtendedKey(0x3D);
inline constexpr Key KeyF4 = ExtendedKey(0x3E);
inline constexpr Key KeyF5 = ExtendedKey(0x3F);
inline constexpr Key KeyF6 = ExtendedKey(0x40);
inline constexpr Key KeyF7 = ExtendedKey(0x41);
inline constexpr Key KeyF8 = ExtendedKey(0x42);
inline constexpr Key KeyF9 = ExtendedKey(0x43);
inline constexpr Key KeyF10 = ExtendedKey(0x44);  // 196
inline constexpr Key KeyF11 = ExtendedKey(0x85);  // 139
inline constexpr Key KeyF12 = ExtendedKey(0x86);  // 140

inline constexpr Key KeyShiftF1 = ExtendedKey(0x54);  // 212 ... Shift-F10 221
inline constexpr Key KeyCtrlF1 = ExtendedKey(0x5E);   // 222 ... Ctrl-F10 231
inline constexpr Key KeyAltF1 = ExtendedKey(0x68);    // 232 ... Alt-F10 241
inline constexpr Key KeyShiftF10 = KeyShiftF1 + 9;
inline constexpr Key KeyCtrlF10 = KeyCtrlF1 + 9;
inline constexpr Key KeyAltF10 = KeyAltF1 + 9;
inline constexpr Key KeyShiftF11 = ExtendedKey(0x87);  // 141
inline constexpr Key KeyShiftF12 = ExtendedKey(0x88);  // 142
inline constexpr Key KeyCtrlF11 = ExtendedKey(0x89);   // 143
inline constexpr Key KeyCtrlF12 = ExtendedKey(0x8A);   // 144
inline constexpr Key KeyAltF11 = ExtendedKey(0x8B);    // 145
inline constexpr Key KeyAltF12 = ExtendedKey(0x8C);    // 146

// n = 1..10
constexpr Key KeyFn(int n) { return static_cast<Key>(KeyF1 + n - 1); }
constexpr Key KeyShiftFn(int n) { return static_cast<Key>(KeyShiftF1 + n - 1); }
constexpr Key KeyCtrlFn(int n) { return static_cast<Key>(KeyCtrlF1 + n - 1); }
constexpr Key KeyAltFn(int n) { return static_cast<Key>(KeyAltF1 + n - 1); }

inline constexpr Key KeyHome = ExtendedKey(0x47);   // 199
inline constexpr Key KeyUp = ExtendedKey(0x48);     // 200
inline constexpr Key KeyPgUp = ExtendedKey(0x49);   // 201
inline constexpr Key KeyLeft = ExtendedKey(0x4B);   // 203
inline constexpr Key KeyRight = ExtendedKey(0x4D);  // 205
inline constexpr Key KeyEnd = ExtendedKey(0x4F);    // 207
inline constexpr Key KeyDown = ExtendedKey(0x50);   // 208
inline constexpr Key KeyPgDn = ExtendedKey(0x51);   // 209
inline constexpr Key KeyIns = ExtendedKey(0x52);    // 210
inline constexpr Key KeyDel = ExtendedKey(0x53);    // 211
inline constexpr Key KeyCtrlLeft = ExtendedKey(0x73);   // 243
inline constexpr Key KeyCtrlRight = ExtendedKey(0x74);  // 244
inline constexpr Key KeyCtrlEnd = ExtendedKey(0x75);    // 245
inline constexpr Key KeyCtrlPgDn = ExtendedKey(0x76);   // 246
inline constexpr Key KeyCtrlHome = ExtendedKey(0x77);   // 247
inline constexpr Key KeyCtrlPgUp = ExtendedKey(0x84);   // 138

// Alt-letter: the scan code of the letter's key on a PC keyboard (Alt-X 173, Alt-Z 172).
// Letters outside a-z / A-Z give 0.
Key AltLetterKey(char letter);
inline constexpr Key KeyAltB = 176;
inline constexpr Key KeyAltC = 174;
inline constexpr Key KeyAltD = 160;
inline constexpr Key KeyAltE = 146;
inline constexpr Key KeyAltG = 162;
inline constexpr Key KeyAltN = 177;
inline constexpr Key KeyAltO = 152;
inline constexpr Key KeyAltV = 175;
inline constexpr Key KeyAltX = 173;
inline constexpr Key KeyAltZ = 172;

inline constexpr Key KeyMouseLeft = 133;
inline constexpr Key KeyMouseRight = 141;
inline constexpr Key KeyMouseUp = 127;
inline constexpr Key KeyMouseDown = 128;
inline constexpr Key KeyMouseLeftward = 140;
inline constexpr Key KeyMouseRightward = 131;

// Mouse state.
extern bool MousePresent;
extern bool MotionKeysOff;   // no motion codes at all while set
extern int MotionRows;       // rows the pointer must move beyond before a motion code
extern int MotionCols;       // columns likewise (3 after start-up; the choice box sets 2)
extern bool LastKeyExtended; // the last code came from an extended key or the mouse

// Hooks: IdleHook runs again and again while a reader waits (the shell's clock);
// KeyHook sees every code ReadKey is about to return and may change it (global hot keys).
// An empty function means no hook.
using IdleHookFn = std::function<void()>;
using KeyHookFn = std::function<void(Key&)>;
extern IdleHookFn IdleHook;
extern KeyHookFn KeyHook;
void SetIdleHook(IdleHookFn hook);
void SetKeyHook(KeyHookFn hook);

// Waits for a key or mouse event and returns its code (after KeyHook).
Key ReadKey();
// ReadKey ignoring mouse movement for this call (buttons still count).
Key ReadKeyNoMotion();
// ReadKeyNoMotion, upper-cased by the CP437 rule.
Key ReadKeyUpper();
// Waits in steps of 100 ms, at most ms / 100 - 1 steps; a key or a mouse button ends the wait early
// and is consumed. Motion does not end it.
void WaitKeyOrTime(int ms);
// WaitKeyOrTime leaving the key that ends the wait for the next ReadKey (a mouse button is
// consumed): a notice the user types through does not swallow what was typed.
void WaitKeyOrTimeKeepingKey(int ms);
// WaitKeyOrTime returning the ending key's code, or KeyNone when the time ran out.
// Timed waits do not pass the code through KeyHook.
Key ReadKeyTimed(int ms);
// True when a key or mouse button is waiting (it stays waiting for the next ReadKey).
bool KeyPressed();
// Drops every key typed ahead.
void FlushKeys();
// Start-up: forgets the look-ahead key and the mouse state.
void ResetKeyReader();

}  // namespace ui
