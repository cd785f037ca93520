/*
 * A key hook for the pick list that acts on F1 alone: it opens a window over the list, waits for a
 * key, closes the window and clears the code so that the list carries on unchanged.
 */
#include "text/cp437.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ui {

using namespace text::literals;

void PickListHelp(Key& key, int /*current*/) {
  if (key != KeyF1) return;
  const int fg = PalBlue, bg = 7;
  OpenWindow(4, 9, 76, 19, fg, bg, WindowStyle);
  PutTextBetween(5, 75, 9, fg, bg, "■■■ Hilfe Dateilistenfenster ... ■■■"_dos);
  const std::string_view lines[] = {
      "Datei(en) auswählen mit der Leer-, TAB- oder rechten Maustaste,"_dos,
      "[Shift-F3] selektiert alle Dateien, [Shift-F4] deselektiert alle."_dos,
      "Drücken der entsprechenden Taste eines hervorgehobenen Buchstabens"_dos,
      "springt zum nächsten Vorkommen in der Liste."_dos,
      "Auswahl mit [Enter] oder linker Maustaste bestätigen, mit [Esc]"_dos,
      "oder [F10] abbrechen, ohne zu selektieren."_dos,
  };
  // The six lines fill rows 11 to 16, which leaves row 17 blank above the prompt.
  int row = 11;
  for (const std::string_view line : lines) PutTextColours(7, row++, fg, bg, line);
  // Adding 128 to the foreground sets the blink bit: with PalBlue 1 the attribute is 16 + 135 =
  // 151.
  PutTextBetween(5, 75, 18, 7 + 128, PalBlue, "■■■ Bitte Taste drücken... ■■■"_dos);
  ReadKeyNoMotion();
  CloseWindow();
  key = 0;  // swallowed: the list does nothing with code 0
}

}  // namespace ui
