// The pull-down menu: a bar in a frame at the top of the screen with one box per bar entry,
// described by a table of text lines. RunMenu shows it and returns the chosen entries.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keys.h"

namespace ui {

// Lines of the definition: "\text" starts a bar entry, other non-empty lines are its box entries,
// "\\" ends the definition; empty lines are skipped.
inline constexpr int kMenuLines = 255;
inline constexpr std::size_t kMenuLineLength = 40;
using MenuDefinition = std::array<std::string, kMenuLines>;

inline constexpr int kMaxMainEntries = 9;
inline constexpr int kMaxSubEntries = 22;

struct MenuColours {
  int fg, bg;
};

struct MenuSettingsRecord {
  int BarCol = 1, BarRow = 1;
  int FrameStyle = 1;
  int Gap = 2;
  char MarkerLeft = '\x10', MarkerRight = '\x11';
  MenuColours Entry{14, 1};             // "Hauptmenü"
  MenuColours Frame{3, 1};              // "Hauptmenürahmen"
  MenuColours HotKey{11, 1};            // "Erster Buchstabe"
  MenuColours BarHighlight{14, 4};      // "Leuchtbalken, Hauptmenü"
  MenuColours SubHighlight{14, 4};      // "Leuchtbalken, Untermenü"
};

extern MenuSettingsRecord MenuSettings;
// Rows below the bar restored when a box closes; 22 or more means up to the last row.
extern int MenuDropRows;
// Set by the key hook to end the menu; the caller clears it.
extern bool MenuQuit;
// The defaults above (monochrome colours on a monochrome screen), MenuDropRows 22, MenuQuit false.
void ResetMenuSettings();

// Sees every key while the menu is open: key by reference, current main index, current sub index
// (0 when no box is open). MenuCloseHook runs after a box was closed.
using MenuKeyHookFn = std::function<void(Key&, int, int)>;
extern MenuKeyHookFn MenuKeyHook;
extern std::function<void()> MenuCloseHook;

// Definition errors 1-8. The error handler gets the number and the CP437 message; the default
// writes a line break and the message on standard output and ends the program with exit code 12.
// A handler that returns makes RunMenu return with main index 0.
inline constexpr int kMenuErrorExitCode = 12;
using MenuErrorHandlerFn = std::function<void(int error, std::string_view message)>;
extern MenuErrorHandlerFn MenuErrorHandler;
std::string_view MenuErrorMessage(int error);

// The parsed form of a definition.
struct MenuMainEntry {
  std::string Text;
  std::vector<std::string> Subs;
  int SubWidth = 0;
};
struct ParsedMenu {
  std::vector<MenuMainEntry> Mains;
};
// 0, or the definition error 1-7 (7: the bar does not fit in 80 columns with the current settings).
int ParseMenu(const MenuDefinition& definition, ParsedMenu& menu);

// The hot key of an entry: its first character among 0-9, A-Z, Ä, Ö, Ü; 0 when it has none.
char HotKeyOf(std::string_view text);

// Shows the menu and lets the user choose. On return main is 0 when the user left the menu,
// else the chosen bar entry; sub is the chosen box entry (0 for an entry without box).
void RunMenu(const MenuDefinition& definition, int& main, int& sub);

}  // namespace ui
