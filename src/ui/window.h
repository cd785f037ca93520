// Frames, the window stack and the message box.
#pragma once

#include <functional>
#include <string_view>

#include "ui/keys.h"

namespace ui {

// Frame styles: 0 blanks, 1 single, 2 double, 3 double vertical, 4 double horizontal,
// 5-9 as style - 5 with a shadow (windows only), 10-255 that character everywhere.
extern int WindowStyle;   // the usual look of windows and message boxes; default 6
extern int ShadowColour;  // foreground of shadows (on black); default 8
inline constexpr int kMaxWindows = 10;

// Style of the /# switch: 1-4 become n + 5 (with shadow), everything else stays.
int WindowStyleFromSwitch(int n);

void DrawFrame(int col1, int row1, int col2, int row2, int fg, int bg, int style);
void DrawFilledFrame(int col1, int row1, int col2, int row2, int fg, int bg, int style);
void DrawHLine(int col1, int col2, int row, int fg, int bg, int style);
void DrawVLine(int col, int row1, int row2, int fg, int bg, int style);

// Saves the covered cells and the cursor, then draws a filled frame. Styles 5-9 at col1 > 1 also
// cover one column to the right and one row below with a shadow. Beyond ten windows nothing is
// saved, but the frame is still drawn.
void OpenWindow(int col1, int row1, int col2, int row2, int fg, int bg, int style);
// Puts back the newest window's cells, cursor position and shape; nothing when no window is open.
void CloseWindow();
int OpenWindowCount();
// Forgets every saved window without restoring anything (start-up).
void ResetWindowStack();

// Saves the cells under the text, writes it, reads one key (no motion), restores, returns the key.
Key ShowLineMessage(int col, int row, int fg, int bg, std::string_view text);

// The one box for messages and J/N questions. A line's last character may be a control code:
// \0 brightens, \1 blinks, \2 shows it blue on light grey (examined in that order).
// With waitMs > 0 the box waits at most that long (KeyNone when nothing was pressed).
// Returns the key unchanged; the window is closed again.
Key MessageBox(int top, std::string_view line1, std::string_view line2, std::string_view line3,
               int frameFg, int textFg, int bg, bool pressKeyLine, int waitMs);

// Where messages also go while nobody sees the screen (a run without a terminal): the text of
// each message box, its lines joined by a blank, without control codes and outer blanks (CP437).
// Empty: nowhere.
extern std::function<void(std::string_view)> MessageEcho;
// Hands a message to MessageEcho, when one is set.
void EchoMessage(std::string_view line1, std::string_view line2 = {}, std::string_view line3 = {});

}  // namespace ui
