/*
 * Shows the about window and the quit question through the window routines, and writes the switch
 * help straight to standard output without them. The texts are held in code page 437; for the
 * help, Print turns them into UTF-8 and NewLine ends the lines. HelpScreen puts up one page, waits
 * for a key and then writes the second. It sends control sequences only when standard output is a
 * terminal, while the wait depends on standard input, so either can be redirected alone.
 */
#include "shell/boxes.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "shell/services.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

// The frame takes columns 10 and 70, so each text is centred in the 59 columns between them.
void AboutBox() {
  ui::OpenWindow(10, 8, 70, 23, ui::PalYellow, ui::PalBlue, Session.WindowStyle);
  ui::PutTextColours(11, 9, ui::PalRed, 7, text::PadCentre("■■■ Trovamat, Version 2.24 ■■■"_dos, 59));
  const std::string_view lines[] = {
      "Die Archiv-Shell für ARJ"_dos,
      ""_dos,
      "Archivieren, Auspacken, Routinen und Sicherungen auf"_dos,
      "Disketten aus Menüs und Dialogen, dazu ein Betrachter"_dos,
      "für ARC, ZIP, ZOO, LZH, DWC, MD, LBR, ARJ und HYP,"_dos,
      "Datei- und Archivsuche und ein Diskettenformatierer."_dos,
      ""_dos,
      "Läuft im Terminal unter Linux mit Debians arj."_dos,
      "Laufwerke: Umgebungsvariable TROVAM_DRIVES"_dos,
      "Handbuch: Menü Befehle, Eintrag \"TROVAM.DOC lesen\""_dos,
  };
  // The ten lines fill rows 11 to 20, between the title in row 9 and the prompt in row 22. A
  // longer text needs a taller window.
  int row = 11;
  for (std::string_view line : lines) {
    ui::PutTextColours(11, row, row == 11 ? 15 : 7, ui::PalBlue, text::PadCentre(line, 59));
    ++row;
  }
  ui::PutTextColours(11, 22, ui::PalBlue, 7, text::PadCentre("■■■ Bitte Taste drücken... ■■■"_dos, 59));
  ui::ReadKeyNoMotion();
  ui::CloseWindow();
}

// Only a key that IsYes accepts leaves the shell; any other key, Esc included unless IsYes takes
// it, keeps it running.
bool QuitBox() {
  std::string line1 = "  ■■■ Programm verlassen ■■■  "_dos;
  line1 += '\x02';
  ui::Key key = ui::MessageBox(11, line1, "Wirklich aussteigen", std::string("[J/N]") + '\x01', 15, ui::PalYellow,
                               ui::PalBlue, false, 0);
  return IsYes(key);
}

namespace {

// Written by length, not as a C string, so the converted text goes out whole.
void Print(std::string_view cp437) {
  std::string utf8 = text::Cp437ToUtf8(cp437);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// A line end as such: through the glyph table 0x0A would come out as a character.
void NewLine() { std::fputc('\n', stdout); }

// Waits for one key without Enter and without showing it. The old terminal settings are put back
// afterwards, as the program that runs next relies on them.
void WaitForTerminalKey() {
  // The flush comes before the test, so the page is out even when there is no keyboard to wait
  // for. Without it the user could face an empty screen while read blocks.
  std::fflush(stdout);
  if (!isatty(STDIN_FILENO)) return;
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  // Starting from a copy changes only line mode, echo and the read limits; the signal keys go on
  // working.
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // With a minimum of one byte and no time limit, read blocks until something is typed.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  // Room for several bytes, because an arrow key sends a sequence such as Esc [ A; a one-byte read
  // would leave the rest for whoever reads next. A failed read simply ends the wait.
  char buffer[16];
  if (read(STDIN_FILENO, buffer, sizeof buffer) < 0) buffer[0] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

void HelpScreen() {
  static constexpr std::string_view kPage1[] = {
      "  /?, /H    zeigt diese Hilfe an."_dos,
      "  /#nnn     beeinflußt Menürahmen (nnn = ASCII-Zeichen oder 0..4 = Rahmenform)."_dos,
      "  /A        automatischer Ablauf der Routine-Archivierungen."_dos,
      "  /AS       wie /A, aber mit Einbeziehung der Unterverzeichnisse."_dos,
      "  /ASX      wie /AX, aber mit Subdirectories (/ASX1 = sfx-Junior-Dateien)."_dos,
      "  /AX       wie /A, aber erzeugt sfx-Dateien (/AX1 = sfx-Junior-Dateien)."_dos,
      "  /B        Bildschirmschoner nach Komprimierungen aktivieren."_dos,
      "  /BM       Bildschirmschoner soll nicht auf Maustasten reagieren."_dos,
      "  /C        aktiviert ARJs CRC-Check-Option."_dos,
      "  /DEBUG    zeigt, was ARJ gerade tut (nur bei Standardfunktionen)."_dos,
      "  /DSWAP    Programmauslagern nur auf Disk (nicht in EMS oder XMS)."_dos,
      "  /JE,/JE1  stellen den Sfx-Modus auf lang/kurz (entspricht Taste [F3])."_dos,
      "  /K        zeigt Archiv-Kompressionsstatus an."_dos,
      "  /NOCLOCK  kein Einblenden der Uhrzeit in rechter, oberer Ecke."_dos,
      "  /NOEMS    keine Benutzung von EMS-Speicher."_dos,
      "  /NOSWAP   kein Programmauslagern bei Aufruf externer Programme (ARJ etc.)."_dos,
      "  /NOXMS    keine Benutzung von XMS-Speicher."_dos,
  };
  static constexpr std::string_view kPage2[] = {
      "  /P        startet im Paßwort-Modus."_dos,
      "  /R        direkter Aufruf des Routine-Menüs statt des Hauptmenüs."_dos,
      "  /S        automatisches Sichern der Einstellungen bei Programmende."_dos,
      "  /T        schaltet ständigen Virentest bei (De-)Komprimierungen ein."_dos,
      "  /V        führt Viren-Selbsttest aus."_dos,
      "  /WARTEN   bei <Extras><Alle> auf Tastendruck für Diskwechsel warten."_dos,
  };
  // Output sent to a file or a pipe gets neither colours nor cursor movements, only the text.
  const bool terminal = isatty(STDOUT_FILENO);
  if (terminal) std::fputs("\x1b[95;40m\x1b[2J\x1b[H", stdout);  // light magenta on black, cleared
  Print("Kommandozeilenparameter für TROVAM.EXE :"_dos);
  NewLine();
  NewLine();
  // The 17 lines take rows 3 to 19 and the prompt row 21. More than four further lines would
  // scroll a 25-line screen and push the heading out of row 1.
  for (std::string_view line : kPage1) {
    Print(line);
    NewLine();
  }
  NewLine();
  Print("  Bitte Taste drücken..."_dos);
  WaitForTerminalKey();
  // Rows 1 and 2, the heading and the blank line, stay for the second page.
  if (terminal) std::fputs("\x1b[3;1H\x1b[J", stdout);  // rows 3 to 25 cleared
  else NewLine();
  for (std::string_view line : kPage2) {
    Print(line);
    NewLine();
  }
  // The colours must be reset, or whatever is written to the terminal next would still be magenta
  // on black.
  if (terminal) std::fputs("\x1b[0m\x1b[24;1H", stdout);  // the cursor to column 1, row 24
  std::fflush(stdout);
}

}  // namespace shell
