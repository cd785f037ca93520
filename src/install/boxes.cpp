/*
 * Shows the installer's questions, notices and error windows and hands back the answer where there
 * is one. Short texts go through ui::MessageBox in a single call. Longer ones open a red window,
 * fill it row by row, wait for a key and close it before they return. The copy window is the
 * exception: it stays open while its caller works. Whether a run goes on after a message is
 * decided by the callers.
 */
#include "install/boxes.h"

#include "dos/environment.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/backend.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace install {

using namespace text::literals;

namespace {

using ui::kBlink, ui::kWhite;
constexpr int kWindowStyle = 6;

// The window stays open, so each user has to pair it with ui::CloseWindow; OpenCopyWindow leaves
// that to its caller.
void OpenErrorWindow(int col1, int row1, int col2, int row2) {
  ui::OpenWindow(col1, row1, col2, row2, ui::PalYellow, ui::PalRed, kWindowStyle);
}

// Draws the prompt only; the caller reads the key.
void PressKeyLine(int col1, int col2, int row) {
  ui::PutTextBetween(col1, col2, row, ui::PalYellow + kBlink, ui::PalRed, " Bitte Taste drücken ... "_dos);
}

// Names side by side, broken into lines of at most `width` characters.
std::vector<std::string> NameLines(const std::vector<std::string>& names, std::size_t width) {
  // Starting with one empty line keeps back() valid and the result non-empty even without names,
  // which FileListBox relies on when it takes lines[0].
  std::vector<std::string> lines(1);
  for (const std::string& name : names) {
    // The 2 stands for the two blanks between names. With a width of 60, names of 12 characters
    // fill a line to 12, 26, 40 and 54; a fifth would need 68 and opens a new line. A name longer
    // than the width still gets a line of its own, since an empty line takes any name.
    if (!lines.back().empty() && lines.back().size() + 2 + name.size() > width) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : "  ") + name;
  }
  return lines;
}

}  // namespace

// Upper-casing lets the callers compare with 'J', 'N' or 'K' whichever case was typed. What the
// other keys mean is up to each caller: some questions take them as yes, others as no.
ui::Key Question(std::string_view line) {
  const ui::Key key = ui::MessageBox(11, std::string(line) + '\x02', "", "", 0, 0, ui::PalMagenta, false, 0);
  return static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key)));
}

ui::Key Question(std::string_view line1, std::string_view line2) {
  const ui::Key key = ui::MessageBox(11, std::string(line1) + '\x02', std::string(line2) + '\x02', "", 0, 0,
                                     ui::PalMagenta, false, 0);
  return static_cast<ui::Key>(text::UpCaseChar(static_cast<char>(key)));
}

void TargetIsPackageBox() {
  ui::MessageBox(12, std::string(" Das Zielverzeichnis muß vom Startverzeichnis unterschiedlich sein ! "_dos) + '\x01',
                 "Bitte geben Sie einen anderen Pfad ein.", "", ui::PalYellow, kWhite, ui::PalRed, true, 0);
}

// Only the wording depends on archiveDir. The caller gets no answer from here and has to ask for
// the path again itself.
void DirectoryFailureWindow(const std::string& dir, bool archiveDir) {
  OpenErrorWindow(10, 7, 70, 18);
  ui::PutTextBetween(12, 68, 9, kWhite, ui::PalRed,
                     archiveDir ? " Das angebene Verzeichnis für Archive "_dos : "Das angebene Programmverzeichnis"_dos);
  ui::PutTextBetween(12, 68, 11, ui::PalRed, 7, " " + dir + " ");
  ui::PutTextBetween(12, 68, 13, kWhite, ui::PalRed,
                     archiveDir ? " kann nicht angelegt werden." : "kann nicht angelegt werden.");
  ui::PutTextBetween(12, 68, 14, kWhite, ui::PalRed, "Möglicherweise existiert bereits eine Datei diesen Namens."_dos);
  ui::PutTextBetween(12, 68, 15, kWhite, ui::PalRed, "Bitte anderen Pfad angeben.");
  PressKeyLine(12, 68, 17);
  ui::ReadKey();
  ui::CloseWindow();
}

// The figure is the one MoveFiles compares with the free space, twice the space of the package
// directory, and so more than the files themselves take.
void NoSpaceBox(std::uint64_t needed) {
  ui::MessageBox(7, std::string("Nicht genügend Platz auf Ziellaufwerk !"_dos) + '\x01',
                 "Es werden ca. " + std::to_string(needed) + std::string(" Bytes benötigt."_dos),
                 "  Bitte genügend Platz schaffen und INSTRO erneut starten.  "_dos, ui::PalYellow, kWhite,
                 ui::PalRed, true, 0);
}

void OpenCopyWindow() {
  OpenErrorWindow(18, 11, 62, 15);
  ui::PutTextBetween(20, 60, 13, ui::PalYellow + kBlink, ui::PalRed, "Dateien werden kopiert ...");
  // No key is read here, so the window has to be brought to the screen before the copying keeps
  // the program busy.
  ui::UpdateScreen();
}

bool AskArjVersion() {
  OpenErrorWindow(5, 7, 75, 21);
  ui::PutTextBetween(6, 74, 9, ui::PalYellow, ui::PalRed, "■■■ ARJ 2.4-Support ■■■"_dos);
  constexpr std::string_view kLines[] = {
      "Seit der Version 1.83 enthält der Trovamat Support für die"_dos,
      "wichtigsten neuen Funktionen von ARJ 2.39 und 2.4x,"_dos,
      "standardmäßig unterstützte ARJ-Version ist jedoch 2.30."_dos,
      "Wenn Sie bereits über ARJ 2.39 oder 2.4x verfügen (Version"_dos,
      "läßt sich einfach durch Aufruf von ARJ.EXE ohne Parameter"_dos,
      "feststellen, erscheint in linker oberer Bildschirmecke),"_dos,
      "drücken Sie bitte [J], ansonsten wird nur ARJ 2.30 unterstützt."_dos,
  };
  // The seven lines take rows 11 to 17, between the title in row 9 and the question in row 19.
  // Another line would still fit in row 18; more would run into the question.
  int row = 11;
  for (std::string_view line : kLines) ui::PutTextColours(9, row++, kWhite, ui::PalRed, line);
  ui::PutTextBetween(6, 74, 19, ui::PalYellow + kBlink, ui::PalRed, "■■■ ARJ 2.4-Support [J/N] ■■■"_dos);
  const ui::Key key = ui::ReadKeyUpper();
  ui::CloseWindow();
  // Any key but J, Esc and Enter included, counts as no and leaves the installation with ARJ 2.30.
  return key == 'J';
}

// The 50 bytes of reserve are added to `needed` here, while `proposed` is printed as it comes.
// SetVariables passes needed + 50 for it, so with 120 needed the text asks for 170 bytes and the
// SHELL line says /E:170.
void ReportEnvSpace(std::size_t needed, std::size_t free, std::size_t proposed) {
  OpenErrorWindow(2, 7, 78, 18);
  ui::PutTextBetween(4, 76, 9, ui::PalYellow + kBlink, ui::PalRed,
                     "Es ist nicht genug Platz im Environment für die Umgebungsvariablen."_dos);
  ui::PutTextBetween(4, 76, 11, kWhite, ui::PalRed,
                     "Es werden " + std::to_string(needed + 50) + std::string(" Bytes benötigt+ aber nur "_dos) +
                         std::to_string(free) + " Bytes sind frei.");
  ui::PutTextBetween(4, 76, 13, kWhite, ui::PalRed,
                     "Bitte sorgen Sie durch die Zeile \"SHELL=" + dos::GetEnvVar("COMSPEC") + " /P /E:" +
                         std::to_string(proposed) + "\"");
  ui::PutTextBetween(4, 76, 14, kWhite, ui::PalRed,
                     "(oder größere Zahl) in der Datei \"CONFIG.SYS\" für ausreichend Platz"_dos);
  ui::PutTextBetween(4, 76, 15, kWhite, ui::PalRed, "(s. DOS-Handbuch).");
  PressKeyLine(4, 76, 17);
  ui::ReadKey();
  ui::CloseWindow();
}

void FileListBox(std::string_view title, const std::vector<std::string>& names) {
  // Narrower than the title, so the names keep a margin inside the frame.
  std::vector<std::string> lines = NameLines(names, 60);
  // Beside the title the box has room for two lines, so further names are dropped and the dots
  // show that the list goes on. Names of 12 characters leave eight visible. The dots come on top
  // of the width of 60, so the second line can reach 64 characters.
  if (lines.size() > 2) {
    lines.resize(2);
    lines[1] += " ...";
  }
  ui::MessageBox(10, std::string(title) + '\x01', lines[0], lines.size() > 1 ? lines[1] : "", ui::PalYellow, kWhite,
                 ui::PalRed, true, 0);
}

void PackageManagerBox() {
  ui::MessageBox(10, std::string("  Der Trovamat wurde über die Paketverwaltung installiert.  "_dos) + '\x01',
                 "  INSTRO verschiebt aus diesem Verzeichnis keine Dateien:  "_dos,
                 "  die Programme sind schon benutzbar.  "_dos, ui::PalYellow, kWhite, ui::PalRed, true, 0);
}

void NextLoginNotice() {
  ui::MessageBox(12, std::string("  ■■■ Die Änderungen werden bei der nächsten Anmeldung wirksam.  ■■■  "_dos) + '\x01',
                 "", "", ui::PalYellow, kWhite, ui::PalBlue, false, 5000);
}

}  // namespace install
