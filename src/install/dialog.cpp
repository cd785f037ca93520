// The installer's dialog: the target directory, the outside programs, the printer, the archive
// directory and the standard archive, up to the final check of all values.
#include <sys/stat.h>

#include <initializer_list>

#include "dos/attributes.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "install/boxes.h"
#include "install/installer.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/fields.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace install {

using namespace text::literals;

namespace {

using ui::kBlack, ui::kLightGrey, ui::kWhite;

void Marker(int col, int row) { ui::PutTextColours(col, row, ui::PalBlue, kLightGrey, " » "_dos); }

// Explanation lines at column 3, black on green; the rows are cleared first, so that a shorter
// text leaves nothing of a longer one behind.
void Explain(int row, std::initializer_list<std::string_view> lines) {
  ui::BlankArea(2, row, 79, row + static_cast<int>(lines.size()) - 1, kWhite, ui::PalBlue);
  for (std::string_view line : lines) ui::PutTextColours(3, row++, kBlack, ui::PalGreen, line);
}

// An upper-case field; false when F10 ends the program.
bool Field(int col, int row, int length, std::string& value) {
  ui::ReadTextUpper(col, row, length, value);
  return !ui::AbortAll;
}

void DefaultIfEmpty(std::string& value, std::string_view fallback) {
  if (value.empty()) value = fallback;
}

// The same directory: spelt the same, or (under another drive or name) the same directory on disk.
bool SameDirectory(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa{};
  struct stat sb{};
  const std::string ha = dos::HostPathOf(a);
  const std::string hb = dos::HostPathOf(b);
  return !ha.empty() && !hb.empty() && stat(ha.c_str(), &sa) == 0 && stat(hb.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool InTarget(const InstallRun& run, std::string_view name) {
  return dos::FileExists(text::JoinPath(run.TargetDir, name));
}

// Asks whether TROVAM.ROU or TROVAM.COL in the target is replaced.
void AskOverwrite(InstallRun& run, std::string_view extension) {
  const ui::Key key = Question("  Datei TROVAM" + std::string(extension) + std::string(" überschreiben ? [J/N]  "_dos));
  bool& flag = extension == ".ROU" ? run.ReplaceRou : run.ReplaceCol;
  flag = key == 'J';
}

// What the accepted target already holds decides what the installation keeps.
void ExamineTarget(InstallRun& run) {
  run.CnfExists = InTarget(run, "TROVAM.CNF");
  run.DefExists = InTarget(run, "TROVAM.DEF");
  run.TooExists = InTarget(run, "TOOLMEN.TOO");
  run.RouExists = InTarget(run, "TROVAM.ROU");
  run.ColExists = InTarget(run, "TROVAM.COL");
  if (run.CnfExists) ReadOldConfig(run);
  if (run.RouExists) AskOverwrite(run, ".ROU");
  if (run.ColExists) AskOverwrite(run, ".COL");
  // An existing TROVDEF.OLD makes the rename fail; the package's copy then replaces the old file.
  if (run.DefExists)
    dos::RenameFile(text::JoinPath(run.TargetDir, "TROVAM.DEF"), text::JoinPath(run.TargetDir, "TROVDEF.OLD"));
}

// The target: a directory that is not the package directory and exists or can be created.
bool AskTarget(InstallRun& run) {
  for (;;) {
    if (!Field(6, 8, 67, run.TargetDir)) return false;
    run.TargetDir = text::StripSlash(run.TargetDir);
    if (SameDirectory(run.TargetDir, run.PackageDir)) {
      TargetIsPackageBox();
      continue;
    }
    ExamineTarget(run);
    if (EnsureDirectory(run.TargetDir, false, &run.MadeDirs)) return true;
  }
}

// The outside programs: lister, editor, virus scanner and printer, one after the other in row 14.
bool AskPrograms(InstallRun& run) {
  InstallSettings& s = run.Settings;
  struct ProgramField {
    std::initializer_list<std::string_view> Lines;
    std::string* Value;
    std::string Default;
  };
  const ProgramField fields[] = {
      {{" Sie können ein List-Programm zum Ansehen von Archiv-Inhalten        "_dos,
        " benutzen. Wenn Sie dies möchten, geben Sie bitte hier den vollstän- "_dos, " digen Pfad an : "},
       &s.Lister, text::JoinPath(run.TargetDir, "LIST.COM")},
      {{" Sie können einen externen Editor für die Funktion <ARJComment> u.a.  "_dos,
        " einbinden. Wenn Sie dies möchten, geben Sie bitte hier den vollstän- "_dos, " digen Pfad an : "},
       &s.Editor, text::JoinPath(run.TargetDir, "KLEDIT.COM")},
      {{" Sie können einen Virenscanner für die Funktion <Extras><Virentest>   "_dos,
        " einbinden. Wenn Sie dies möchten, geben Sie bitte hier den vollstän- "_dos, " digen Pfad an : "},
       &s.Scanner, "SCAN.EXE"},
      {{" Bitte geben Sie die gewünschte Drucker-Schnittstelle an. Dies kann  "_dos,
        " ein Gerätename (z.B. LPT1, COM1, PRN) oder ein vollständiger Datei- "_dos, " name (mit Pfad) sein : "},
       &s.Printer, "LPT1"},
  };
  for (const ProgramField& field : fields) {
    Explain(10, field.Lines);
    DefaultIfEmpty(*field.Value, field.Default);
    Marker(3, 14);
    if (!Field(6, 14, 73, *field.Value)) return false;
  }
  return true;
}

// The archive directory, asked until it exists or can be created.
bool AskArchiveDir(InstallRun& run) {
  Explain(16, {" In welchem Verzeichnis befinden sich normalerweise Ihre ARJ-Dateien ? "});
  DefaultIfEmpty(run.Settings.Archive, "C:\\ARCHIVE");
  Marker(3, 18);
  do {
    if (!Field(6, 18, 67, run.Settings.Archive)) return false;
  } while (!EnsureDirectory(run.Settings.Archive, true, &run.MadeDirs));
  return true;
}

// The standard archive and file specification.
bool AskStandards(InstallRun& run) {
  Explain(20, {" Bitte geben Sie nun noch die Voreinstellungen für Standard-Archiv und "_dos,
               " Standard-Dateispezifikation ein (diese sind nach dem Start des ", " Trovamats aktiv). "});
  ui::PutTextColours(3, 23, kWhite, ui::PalRed, " Archiv: ");
  ui::PutTextColours(15, 23, kWhite, ui::PalRed, " Datei(en): ");
  DefaultIfEmpty(run.Settings.Starc, "NAMENLOS");
  DefaultIfEmpty(run.Settings.StFiles, "*.*");
  Marker(3, 24);
  if (!Field(6, 24, 8, run.Settings.Starc)) return false;
  Marker(15, 24);
  return Field(18, 24, 61, run.Settings.StFiles);
}

}  // namespace

void OpenMainWindow() {
  ui::OpenWindow(1, 1, 80, 25, kWhite, ui::PalBlue, 1);
  ui::PutTextCentred(1, ui::PalBlue, kLightGrey, " Trovamat 2.24  Installationsprogramm ");
  ui::PutTextColours(3, 2, ui::PalBlue, ui::PalGreen,
                     "  Zum Editieren der Vorgaben benutzen Sie bitte die Cursortasten, [BkSpc],  ");
  ui::PutTextColours(3, 3, ui::PalBlue, ui::PalGreen,
                     "  [Del], [Ins], [Home], [End] und [ALT-D] (zum Löschen des Eingabefelds),   "_dos);
  ui::PutTextColours(3, 4, ui::PalBlue, ui::PalGreen,
                     "  [F10] bricht jederzeit das Programm ab.                                   ");
  ui::PutTextColours(3, 6, kBlack, ui::PalGreen, " In welchem Verzeichnis soll der Trovamat installiert werden ? ");
  Marker(3, 8);
}

bool EnsureDirectory(const std::string& dir, bool archiveDir, std::vector<std::string>* made) {
  if (dos::GetAttr(dir) == dos::AttrDirectory || text::IsRoot(dir)) return true;
  // The levels that are missing now are the ones MakePath creates.
  std::vector<std::string> missing;
  for (std::string level = dir; !level.empty() && !text::IsRoot(level) && dos::GetAttr(level) == 255;) {
    missing.insert(missing.begin(), level);
    const std::string up = text::DirPart(level);
    if (up == level) break;
    level = up;
  }
  if (dos::MakePath(dir) == 0) {
    if (made != nullptr) made->insert(made->end(), missing.begin(), missing.end());
    return true;
  }
  DirectoryFailureWindow(dir, archiveDir);
  return false;
}

void RemoveMadeDirs(const InstallRun& run, bool installed) {
  for (auto dir = run.MadeDirs.rbegin(); dir != run.MadeDirs.rend(); ++dir) {
    if (installed && (SameDirectory(*dir, run.TargetDir) || SameDirectory(*dir, run.Settings.Archive))) continue;
    dos::RemoveEmptyDir(*dir);
  }
}

bool RunDialog(InstallRun& run) {
  for (;;) {
    if (run.TargetDir.empty()) run.TargetDir = "C:\\TRVDIR";
    if (!AskTarget(run) || !AskPrograms(run) || !AskArchiveDir(run) || !AskStandards(run)) return false;
    const ui::Key key = Question("  Alle Angaben okay ? [J/N]  ");
    if (key == 'N') continue;
    // F10 ends the program at any time, as the help rows promise; Esc and the right button too.
    return key != ui::KeyEsc && key != ui::KeyF10 && key != ui::KeyMouseRight;
  }
}

}  // namespace install
