/*
 * Runs the small input windows that change the archive directory, archive name, source directory,
 * file specification and extension held in Session. Directory and specification fields edit the
 * Session strings in place, so their prompts keep a copy to go back to. Each field leaves its exit
 * key in ui::LastExitKey, and FieldCancelled turns that into a yes or no. Typed directories go
 * through ConfirmDirectory, which makes them full paths and offers to create missing ones; a
 * refusal leads back to the field.
 */
#include "shell/prompts.h"

#include "config/colours.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "shell/locate.h"
#include "shell/services.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

// Speaks of the field read last, so it must be asked before the next field replaces LastExitKey.
bool FieldCancelled() {
  return ui::LastExitKey == ui::KeyEsc || ui::LastExitKey == ui::KeyF10 || ui::LastExitKey == ui::KeyMouseRight;
}

void OpenPromptWindow(int col1, int row1, int col2, int row2) {
  const config::ColourPair& frame = config::Colours.ListFrameColour;
  ui::OpenWindow(col1, row1, col2, row2, frame.Fg, frame.Bg, ui::WindowStyle);
}

void PromptLabel(int col, int row, std::string_view text) {
  ui::PutTextColours(col, row, config::Colours.ListBarColour.Fg, config::Colours.ListBarColour.Bg, text);
}

// Field colours of the prompts: PalBlue on light grey, restored afterwards.
struct PromptFieldColours {
  // These initialisers run before the constructor body, so the old colours are saved before they
  // are overwritten.
  int fg = ui::InputSettings.FieldFg, bg = ui::InputSettings.FieldBg;
  PromptFieldColours() { ui::InputSettings.FieldFg = ui::PalBlue; ui::InputSettings.FieldBg = 7; }
  ~PromptFieldColours() { ui::InputSettings.FieldFg = fg; ui::InputSettings.FieldBg = bg; }
};

// A typed directory as a full path (ARC, C:ARC and \ARC from the current directory): the archive
// functions use it from other directories, where ARJ would look for it below its own.
std::string FullDirectory(const std::string& path) {
  // An empty path stays empty, which ConfirmDirectory accepts; C:\ARC is already full.
  if (path.empty() || (path.size() >= 3 && path[1] == ':' && path[2] == '\\')) return path;
  // With C:\WORK current on drive C, C:ARC becomes C:\WORK\ARC and C: alone becomes C:\WORK.
  if (path.size() >= 2 && path[1] == ':') {
    const std::string here = dos::GetCurrentDir(path[0]);
    if (here.empty()) return path;  // a drive that is not there: the error comes later
    return path.size() == 2 ? here : text::JoinPath(here, path.substr(2));
  }
  if (path[0] == '\\') return std::string(1, dos::GetCurrentDrive()) + ":" + path;
  return text::JoinPath(dos::GetCurrentDir(), path);
}

}  // namespace

// The caller's string is replaced by the full path even when the answer is no, so a prompt that
// asks again shows the full form.
bool ConfirmDirectory(std::string& path, DirField field) {
  path = FullDirectory(path);
  if (path.empty() || dos::DirExists(path)) return true;
  // The box shows at most 67 characters of the path; the directory made is the whole path.
  std::string line1 = "Pfad " + path.substr(0, 67) + " existiert nicht!";
  line1 += '\x02';
  ui::Key key = ui::MessageBox(8, line1, "  Soll das Verzeichnis angelegt werden?  ", std::string("[J/N]") + '\x01',
                               ui::PalYellow, ui::PalYellow, ui::PalRed, false, 0);
  if (!IsYes(key)) return false;
  int error = dos::MakePath(path);
  if (error != 0) {
    ShowDosError(error);
    return false;
  }
  // Reached only after a directory was created; one that already existed returned above and leaves
  // ConfiguredArchiveDir as it was.
  if (field == DirField::ArchiveDir) {
    Session.ArchiveDir = path;
    Session.ConfiguredArchiveDir = path;
  }
  return true;
}

void PromptArchive(PromptPart part) {
  PromptFieldColours colours;
  std::string remembered = Session.ArchiveName;
  OpenPromptWindow(2, 14, 78, 16);
  if (part != PromptPart::NameOnly) {
    const std::string_view label = " Archivverzeichnis : ";
    PromptLabel(4, 15, label);
    // A cancel gives back the directory the prompt started with, not one refused on the way.
    const std::string rememberedDir = Session.ArchiveDir;
    while (true) {
      if (text::EndsInSlash(Session.ArchiveDir) && !text::IsRoot(Session.ArchiveDir))
        Session.ArchiveDir = text::StripSlash(Session.ArchiveDir);
      ui::ReadTextUpper(4 + static_cast<int>(label.size()) + 2, 15, 50, Session.ArchiveDir);
      if (FieldCancelled()) {
        Session.ArchiveDir = rememberedDir;
        break;
      }
      // Filled in before the check, since ConfirmDirectory would let an empty path through.
      if (Session.ArchiveDir.empty()) Session.ArchiveDir = CurrentDirectoryText();
      if (ConfirmDirectory(Session.ArchiveDir, DirField::ArchiveDir)) break;
    }
    // Cancelling the directory does not end the prompt: the name is still asked, so the abort flag
    // must not carry over to it.
    ui::AbortAll = false;
    // Wipes the directory label and field, because the name prompt uses the same row.
    ui::PutTextBetween(2, 77, 15, config::Colours.ListFrameColour.Fg, config::Colours.ListFrameColour.Bg,
                       std::string(74, ' '));
  }
  const std::string_view label = " Geben Sie einen neuen Archivnamen ein : ";
  PromptLabel(4, 15, label);
  std::string name = text::BaseName(Session.ArchiveName).substr(0, 8);
  ui::ReadTextUpper(4 + static_cast<int>(label.size()) + 1, 15, 8, name);
  ui::AbortAll = false;
  ui::CloseWindow();
  // A cancelled name is never handed to SetArchiveNameAsTyped; after a cancel or a refusal the old
  // name returns, while a directory accepted above stays.
  if (FieldCancelled() || !config::SetArchiveNameAsTyped(name)) Session.ArchiveName = remembered;
}

// Asks for the directory, the specification or both; SelectionDir is emptied at once, even if the
// user then cancels.
void PromptSource(PromptPart part) {
  PromptFieldColours colours;
  Session.SelectionDir.clear();
  OpenPromptWindow(2, 14, 78, 18);
  if (part != PromptPart::SpecOnly) {
    const std::string_view label = " Quellverzeichnis : ";
    PromptLabel(4, 16, label);
    const std::string rememberedDir = Session.SourcePath;
    while (true) {
      ui::ReadTextUpper(4 + static_cast<int>(label.size()) + 2, 16, 51, Session.SourcePath);
      if (FieldCancelled()) {
        Session.SourcePath = rememberedDir;
        break;
      }
      if (text::EndsInSlash(Session.SourcePath) && !text::IsRoot(Session.SourcePath))
        Session.SourcePath = text::StripSlash(Session.SourcePath);
      // With the default DirField::Other a newly created source directory leaves the archive
      // directories alone.
      if (ConfirmDirectory(Session.SourcePath)) break;
    }
    ui::AbortAll = false;
    ui::PutTextColours(3, 15, config::Colours.ListFrameColour.Fg, config::Colours.ListFrameColour.Bg,
                       std::string(51, ' '));
  }
  if (part != PromptPart::DirectoryOnly) {
    const config::ColourPair& list = config::Colours.ListColour;
    // When both parts are asked, row 16 still holds the directory label and its field.
    ui::BlankArea(3, 16, 77, 16, list.Fg, list.Bg);
    ui::PutTextBetween(3, 77, 15, list.Fg, list.Bg, " Geben Sie eine neue Dateispezifikation ein : ");
    PromptLabel(4, 16, "»» "_dos);
    std::string remembered = Session.FileSpec;
    ui::ReadTextUpper(7, 16, 70, Session.FileSpec);
    ui::AbortAll = false;
    // An empty entry, or one beginning with "!" while the file at SelFilePath does not exist,
    // gives way to the previous specification.
    if (Session.FileSpec.empty() || (Session.FileSpec[0] == '!' && !dos::FileExists(Session.SelFilePath)))
      Session.FileSpec = remembered;
  }
  ui::CloseWindow();
}

// Takes at most three characters, without the dot: PickArchive adds it when it builds its search
// mask.
void PromptExtension() {
  PromptFieldColours colours;
  OpenPromptWindow(15, 14, 65, 16);
  const std::string_view label = " Geben Sie eine neue Archivextension ein : ";
  PromptLabel(17, 15, label);
  ui::ReadTextUpper(17 + static_cast<int>(label.size()) + 1, 15, 3, Session.ArchiveExt);
  ui::AbortAll = false;
  ui::CloseWindow();
}

void PickArchive() {
  if (!ConfirmDirectory(Session.ArchiveDir, DirField::ArchiveDir)) return;
  int code = 0;
  ui::FileWindowSettings = ui::FileWindowDefaults;
  std::string chosen = ui::SelectFile(text::JoinPath(Session.ArchiveDir, "*." + Session.ArchiveExt), code);
  if (code != ui::kFileChosen || chosen.empty()) return;
  // The extension is dropped because ArchiveExt holds it separately: C:\ARC\TEXTE.ARJ is kept as
  // C:\ARC\TEXTE.
  Session.ArchiveName = text::JoinPath(text::DirPart(chosen), text::BaseName(chosen));
}

}  // namespace shell
