/*
 * Asks for a floppy drive, its density and the kind of formatting, then runs SPB.EXE with the
 * answers as arguments. RunFormatter goes through the questions in that order, and a cancel key at
 * any of them ends it before the program is started. AskDensity picks its question by the device
 * type, so the drive has to be settled first.
 */
#include "shell/floppy_tools.h"

#include <string>

#include "dos/launcher.h"
#include "dos/system.h"
#include "shell/arj_dialogs.h"
#include "shell/dos_shell.h"
#include "shell/main_loop.h"
#include "shell/services.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace shell {

using namespace text::literals;

namespace {

constexpr char kBlinking = '\x01';

// A question at row 11 (blue on grey); the key upper-cased.
ui::Key Ask(const std::string& question) {
  return AskQuestion(11, question);
}

}  // namespace

bool TwoFloppyDrives() {
  const std::string letters = dos::DriveLetters();
  // The size test guards the index. Letters "AC" give false, "ABC" true unless A is currently
  // addressed as B.
  return letters.size() >= 2 && letters[1] == 'B' && !dos::DriveAIsB();
}

bool AskDensity(int drive, char& density) {
  density = ' ';
  ui::Key key = 0;
  switch (dos::DriveType(drive)) {
    case 1:  // 1.2 MB drive
      key = Ask("  Double (360K) oder oder High (1.2M) Density Disks?  [D/H]  ");
      if (IsCancelKey(key)) return false;
      // Besides D and H the key 7 is accepted here though the prompt does not name it: D gives
      // '4', 7 gives '7', and H or another key keeps the drive's own capacity.
      density = key == 'D' ? '4' : key == '7' ? '7' : ' ';
      return true;
    case 2:  // 720 KB drive
      density = '7';
      return true;
    case 7:  // 1.44 MB drive
      key = Ask("  Double (720K) oder oder High (1,44M) Density Disks?  [D/H]  ");
      if (IsCancelKey(key)) return false;
      density = key == 'D' || key == '7' ? '7' : ' ';
      return true;
    case 9:
      ui::MessageBox(11, "  2,88M-Laufwerke werden leider noch nicht unterstützt.  "_dos + kBlinking, "", "", ui::PalYellow,
                     15, ui::PalRed, true, 0);
      return false;
    default:
      // Other device types are not refused; they go on with the blank density set at the top.
      return true;
  }
}

void RunFormatter() {
  const std::string path = FindTool("SPB.EXE");
  if (path.empty()) {
    FileNotFoundBox("SPB.EXE");
    return;
  }
  char drive = 'A';
  if (TwoFloppyDrives()) {
    const ui::Key key = Ask("  Laufwerk A: oder B: ? [A/B]  ");
    if (IsCancelKey(key)) return;
    // Another key than A or B keeps drive A.
    if (key == 'A' || key == 'B') drive = static_cast<char>(key);
  }
  char density = ' ';
  if (!AskDensity(drive - 'A', density)) return;
  const ui::Key mode = Ask("  Quick, komplett formatieren oder nur Dateien löschen? [Q/K/D]  "_dos);
  if (IsCancelKey(mode)) return;
  const ui::Key marking = Ask(" Schlechte Sektoren markieren? [J/N] (nur aktiv beim Komplettformat.) ");
  if (IsCancelKey(marking)) return;
  const std::string verify = IsYes(marking) ? " P" : "";

  ui::OpenWindow(24, 9, 56, 15, ui::PalYellow, ui::PalRed, ui::WindowStyle);
  ui::PutTextBetween(25, 55, 12, 15, ui::PalRed, "Prüfe Laufwerk..."_dos);
  const std::string driveAndDensity = path + " " + drive + " " + density;
  // For drive B, density '4', marking and mode K the arguments are "B 4 P K". Swapping is switched
  // off here, whatever the session's setting, unlike in RunSystemCommand.
  dos::RunProgram(driveAndDensity + verify + " " + static_cast<char>(mode), false);
  if (mode == 'Q') dos::RunProgram(driveAndDensity, false);  // the quick erase is run a second time
  ui::CloseWindow();
}

void BindFloppyTools() { BindMenuFunction(7, 1, RunFormatter); }

}  // namespace shell
