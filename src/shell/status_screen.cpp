/*
 * Draws the session's current choices on rows 3 to 23, with a title on row 1 and the key help on
 * rows 24 and 25. DrawStatusScreen fills the area with a pattern and then writes labels and
 * values; the small Draw functions rewrite single fields in place after a hot key. These read
 * Session afresh at each call, so a caller changes Session first and then draws. Archive totals
 * come through the ReadArchiveTotals hook, which another module sets.
 */
#include "shell/status_screen.h"

#include "config/colours.h"
#include "shell/clock.h"
#include "shell/locate.h"
#include "shell/hot_keys.h"
#include "shell/labels.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace shell {
using config::Session;

using namespace text::literals;

// Empty until the start-up code sets it; DrawStatusLine tests for that and then shows zero totals.
std::function<bool(ArchiveTotals&)> ReadArchiveTotals;

namespace {
constexpr unsigned char kPattern = 178;

void Put(int col, int row, const config::ColourPair& c, std::string_view text) {
  ui::PutTextColours(col, row, c.Fg, c.Bg, text);
}
void Label(int col, int row, std::string_view text) { Put(col, row, config::Colours.StatusHeadingColour, text); }
void Value(int col, int row, std::string_view text) { Put(col, row, config::Colours.FileDisplayColour, text); }
void Pattern(int col, int row, int count) {
  Put(col, row, config::Colours.BackgroundColour, std::string(static_cast<std::size_t>(count), static_cast<char>(kPattern)));
}
}  // namespace

void DrawFileSpecField() {
  // The pattern covers columns 4 to 53, up to the next field at column 54, so a shorter value
  // leaves nothing of a longer one behind.
  Pattern(4, 19, 50);
  Value(4, 19, FileSpecValue(Session.FileSpec));
}

void DrawArchiveNameField() {
  Pattern(4, 21, 50);
  Value(4, 21, LeftPathValue(Session.ArchiveName));
}

void DrawMethodField() {
  // Nine cells reach from column 54 to 62, which leaves column 63 free before the Sfx field at 64.
  Pattern(54, 21, 9);
  Put(54, 21, config::Colours.CompressionColour, MethodLabel(Session.MethodSwitch));
}

// " aus " is a column shorter than " kurz " and " lang ": the pattern first covers a longer label.
void DrawSfxField() {
  Pattern(64, 21, 6);
  Put(64, 21, config::Colours.SfxColour, SfxLabel(Session.SfxSwitch));
}

// Needs no pattern first: the blank and the padding to four characters make the field five cells
// wide for extensions of up to four characters.
void DrawExtensionField() { Value(72, 21, " " + text::PadLeft(Session.ArchiveExt, 4)); }

void DrawSwitchLine() {
  // Clears columns 20 to 79 before the text, whose length changes with the switches chosen.
  Pattern(20, 22, 60);
  Value(20, 22, " " + SwitchLineText(Session.WorkDir, Session.MethodSwitch, Session.SubdirSwitch, Session.SfxSwitch,
                                     Session.CrcSwitch, Session.PasswordMode) + " ");
}

void DrawStatusLine() {
  if (!Session.CompressionStatus) {
    // With the status switched off the row is still painted, which removes a line drawn earlier.
    Pattern(4, 23, 77);
    return;
  }
  ArchiveTotals totals;
  // The result is not used: totals start at zero, and the line shows whatever they hold after the
  // call. The old line stays visible during the reading, as the row is cleared only afterwards.
  if (ReadArchiveTotals) ReadArchiveTotals(totals);
  long rate = CompressionRate(totals.Uncompressed, totals.Compressed);
  Pattern(4, 23, 77);
  Label(4, 23, " Status: ");
  Value(13, 23, " Orig.: " + text::IntToText(static_cast<long long>(totals.Uncompressed)) + " / Kompr.: " +
                    text::IntToText(static_cast<long long>(totals.Compressed)) + "  / Rate: " + text::IntToText(rate) + "% ");
}

void DrawStatusScreen() {
  const config::ColourRoles& c = config::Colours;
  ui::CursorHidden();
  ui::SetTextColours(ui::DosScreenColour, 0);
  // Covers all old fields at once, so the method label below can be written without its own
  // pattern.
  ui::FillArea(1, 3, 80, 23, c.BackgroundColour.Fg, c.BackgroundColour.Bg, static_cast<char>(kPattern));

  Label(4, 16, " Akt. Verzeichnis: ");
  Value(4, 17, LeftPathValue(CurrentDirectoryText()));
  Label(54, 16, " QuellPfad: ");
  Value(54, 17, SourcePathValue(Session.SourcePath));
  Label(67, 16, " Modus:");
  Value(74, 16, UpdateModeLabel(Session.UpdateMode));
  Label(4, 18, " Datei: ");
  DrawFileSpecField();
  Label(54, 18, " Subd.: ");
  Value(54, 19, OnOffLabel(!Session.SubdirSwitch.empty()));
  Label(64, 18, " CRC: ");
  Put(64, 19, c.SfxColour, OnOffLabel(!Session.CrcSwitch.empty()));
  Label(72, 18, " PW: ");
  Value(72, 19, OnOffLabel(Session.PasswordMode));
  Label(4, 20, " Archiv: ");
  DrawArchiveNameField();
  Label(54, 20, " Komp.:  ");
  Put(54, 21, c.CompressionColour, MethodLabel(Session.MethodSwitch));
  Label(64, 20, " Sfx: ");
  DrawSfxField();
  Label(72, 20, " Ext: ");
  DrawExtensionField();
  Label(4, 22, " Akt. Switches: ");
  DrawSwitchLine();
  DrawStatusLine();

  Put(1, 1, c.StatusLinesColour, text::PadLeft(" Trovamat V2.24", 80));
  Put(1, 24, c.StatusLinesColour,
      " (ALT-)F1: Hilfe │ F2: stark ◄-► ger.│ (Sft-)F3: Sfx-Ein.│ F4: Rout. │ F5: Alle "_dos);
  Put(1, 25, c.StatusLinesColour,
      " (Sft-)F6 Mod./PW │ F7: Sub.│ (Sft-)F8: CRC/Stat.│ (Sft-)F9: Spezif.│ F10: Ende "_dos);

  // The hot keys are connected again with each full drawing, and the clock comes last so that
  // nothing is painted over it.
  ui::MenuKeyHook = MainMenuHotKeys;
  ClockHome();
  ClockDisplay();
}

}  // namespace shell
