// Finding, reading and writing TROVAM.CNF, the file-name dialog of the three configuration files
// and the menu entry that reads one of them on request.
#include "config/main_config.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "config/colours.h"
#include "config/config_services.h"
#include "dos/environment.h"
#include "dos/errors.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/fields.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace config {

using namespace text::literals;
using config::Session;

std::function<void()> ApplyArjSwHook;
std::function<void()> ReadRoutineFileHook;
std::vector<KeptConfigLine> KeptConfigLines;

namespace {

// The configuration file found first: the environment variable, the program directory, then
// the current directory and PATH.
std::string FindOne(std::string_view ext) {
  const std::string name = "TROVAM." + std::string(ext);
  // The variable's name is "A" plus the extension, such as ACNF. If it names a file that does not
  // exist, the search simply goes on.
  std::string path = text::UpCaseStr(dos::GetEnvVar("A" + std::string(ext)));
  // Its full name: a relative one would send a save elsewhere after a change of directory.
  if (!path.empty() && dos::FileExists(path)) return dos::FullDosPath(path);
  for (const std::string& dir : dos::ProgramFileDirectories(Session.ProgramDir)) {
    path = text::JoinPath(dir, name);
    if (dos::FileExists(path)) return path;
  }
  std::string here = dos::GetCurrentDir();
  if (dos::FileExists(text::JoinPath(here, name))) return text::JoinPath(here, name);
  std::string list = dos::GetEnvVar("PATH");
  std::size_t start = 0;
  // Splits PATH at semicolons. The last entry has no semicolon, so end becomes the list's size and
  // start then passes it, which ends the loop. Empty entries, as in "A;;B", are skipped; an empty
  // PATH gives one empty entry and no match.
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string dir = list.substr(start, end - start);
    if (!dir.empty() && dos::FileExists(text::JoinPath(dir, name))) return text::JoinPath(dir, name);
    start = end + 1;
  }
  return "";
}

void ShowRefusedValue(const std::string& keyword, bool longLine) {
  ui::MessageBox(10, std::string("  Wert von ") + keyword + "= in der Konfigurationsdatei ist zu lang!  " + '\x01',
                 longLine ? "  Zeilen höchstens 127 Zeichen: der Eintrag wird nicht übernommen.  "_dos
                          : "  Pfade höchstens 79 Zeichen: der Eintrag wird nicht übernommen.  "_dos,
                 "  Die Zeile bleibt beim Sichern in der Datei erhalten.  ", ui::PalYellow, 15, ui::PalRed, true, 0);
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& f : names) joined += (joined.empty() ? "" : ", ") + f;
  return joined;
}

// The keys that leave a dialog without taking over its input.
bool Cancelled(ui::Key key) { return key == ui::KeyEsc || key == ui::KeyF10 || key == ui::KeyMouseRight; }

}  // namespace

// Each file is searched for on its own, so the three may come from different directories. A path
// stays empty when nothing is found, and the writers then fall back to the program data directory.
void FindConfigFiles() {
  Session.MainConfigPath = FindOne("CNF");
  Session.RoutineConfigPath = FindOne("ROU");
  Session.ColourConfigPath = FindOne("COL");
}

bool ReadMainConfig(bool interactive) {
  if (interactive) {
    const std::string remembered = Session.MainConfigPath;
    ui::FileWindowSettings = ui::FileWindowDefaults;
    int code = 0;
    const std::string chosen = ui::SelectFile(dos::ProgramFileChoiceMask(Session.ProgramDir, "*.CNF"), code);
    // Leaving the dialog without a file keeps the old path, and reading continues with that file.
    Session.MainConfigPath = (code == ui::kFileChosen && !chosen.empty()) ? chosen : remembered;
  }

  std::string text;
  // Cleared before the read can fail; otherwise the lines kept from an earlier file would end up
  // in the next save.
  KeptConfigLines.clear();
  if (!ReadConfigFileBytes(Session.MainConfigPath, text)) {
    ShowStartupNotice("■■■ Konfigurationsdatei nicht gefunden! Benutze Standardeinstellungen. ■■■"_dos);
    SetMainConfigDefaults(Session);
    return false;
  }
  const ConfigReadReport report = ApplyMainConfigText(text, Session);
  KeptConfigLines = report.KeptLines;
  // One box per refused keyword. Membership in RefusedLongLines decides whether the text names the
  // 127-character line limit or the 79-character path limit.
  for (const std::string& keyword : report.RefusedKeywords)
    ShowRefusedValue(keyword, std::find(report.RefusedLongLines.begin(), report.RefusedLongLines.end(), keyword) !=
                                  report.RefusedLongLines.end());
  // A value from the file wins; the environment only fills an empty one. This must precede the
  // hook, which is called once the value is settled.
  if (Session.ArjSwValue.empty()) Session.ArjSwValue = dos::GetEnvVar("ARJ_SW");
  if (ApplyArjSwHook) ApplyArjSwHook();
  return true;
}

bool WriteMainConfig() {
  // A value the reader would have to cut is not written at all: the file would name another path.
  const std::vector<std::string> overlong = OverlongConfigFields(Session);
  // Both checks run before the file is opened, because opening with "wb" empties it: a refused
  // save leaves the old file as it was.
  if (!overlong.empty()) {
    ui::MessageBox(10, std::string("  Einstellungen nicht gesichert: Wert zu lang für die Datei!  "_dos) + '\x01',
               "  Betroffen: " + Joined(overlong) + "  ", "  Pfade höchstens 79 Zeichen, Dateispezifikation 119.  "_dos,
               ui::PalYellow, 15, ui::PalRed, true, 0);
    return false;
  }
  // A value with a line end, NUL or Ctrl-Z inside would not read back as it is: nothing is
  // written, rather than a changed value.
  const std::vector<std::string> unwritable = UnwritableConfigFields(Session);
  if (!unwritable.empty()) {
    ui::MessageBox(10, std::string("  Einstellungen nicht gesichert: Steuerzeichen im Wert!  "_dos) + '\x01',
                   "  Betroffen: " + Joined(unwritable) + "  ",
                   "  Zeilenende, NUL oder Ctrl-Z können nicht gespeichert werden.  "_dos, ui::PalYellow, 15,
                   ui::PalRed, true, 0);
    return false;
  }
  if (Session.MainConfigPath.empty())
    Session.MainConfigPath = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), "TROVAM.CNF");
  // The path may change here, so it is stored before the window shows the name, and later saves
  // use it too.
  Session.MainConfigPath = dos::WritableFilePath(Session.MainConfigPath, Session.ProgramDir);

  ui::OpenWindow(15, 12, 65, 16, ui::PalYellow, ui::PalBlue, ui::WindowStyle);
  ui::PutTextBetween(17, 63, 14, 143, ui::PalBlue,
                     std::string("■■■ Datei "_dos) + text::NamePart(Session.MainConfigPath) + std::string(" wird geschrieben... ■■■"_dos));
  // Brings the window to the screen before the file work starts.
  ui::UpdateScreen();
  const std::string host = dos::HostPathOf(Session.MainConfigPath);
  std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "wb");
  if (!f) {
    // With no host path fopen was not called and errno means nothing, so a fixed code is used.
    // Otherwise errno is read at once, before the window calls can change it.
    const int error = host.empty() ? 15 : dos::DosErrorFromErrno(errno, true);
    ui::CloseWindow();
    ShowDosErrorBox(error);
    return false;
  }
  // KeptConfigLines goes in so that values refused on reading are written back instead of
  // vanishing from the file.
  const std::string content = FormatMainConfig(Session, KeptConfigLines);
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // Saved here because fclose may overwrite errno.
  const int writeErrno = errno;
  // Closed even after a short write. Buffered data may reach the disk only now, so a failure here
  // counts as a failed save.
  const bool closed = std::fclose(f) == 0;
  // Keeps the window visible for a moment after the file is already closed.
  ui::CurrentBackend().Sleep(500);
  ui::CloseWindow();
  if (!written || !closed) {
    ShowDosErrorBox(dos::DosErrorFromErrno(written ? errno : writeErrno));
    return false;
  }
  return true;
}

int AskConfigFileName(std::string_view extension) {
  const std::string ext = text::UpCaseStr(extension);
  // An extension other than .ROU or .COL leaves this on the main configuration path. The pointer
  // lets the rest of the function edit the session's path in place.
  std::string* path = &Session.MainConfigPath;
  if (ext == ".ROU") path = &Session.RoutineConfigPath;
  if (ext == ".COL") path = &Session.ColourConfigPath;
  const ColourPair frame = Colours.ListFrameColour;
  const ColourPair label = Colours.ListBarColour;

  ui::OpenWindow(2, 14, 78, 16, frame.Fg, frame.Bg, ui::WindowStyle);
  ui::PutTextColours(56, 15, frame.Fg, frame.Bg, ext);
  const std::string_view title = " Geben Sie einen gültigen Dateinamen ein : "_dos;
  ui::PutTextColours(4, 15, label.Fg, label.Bg, title);
  // InputSettings is shared by the input fields, so it is restored after this field has used its
  // own colours.
  const ui::FieldSettings keep = ui::InputSettings;
  ui::InputSettings.FieldFg = ui::PalBlue;
  ui::InputSettings.FieldBg = 7;
  std::string name = text::BaseName(*path);
  if (name.size() > 8) name.clear();  // a field would cut it; start empty instead
  // The title has 43 characters, one byte each in CP437, so the field starts at column 4 + 43 + 1
  // = 48. Its 8 columns end at 55, right before the extension drawn at column 56. A longer title
  // would push the field over it.
  ui::ReadTextUpper(4 + static_cast<int>(title.size()) + 1, 15, 8, name);
  ui::InputSettings = keep;
  ui::CloseWindow();

  const ui::Key key = ui::LastExitKey;
  // After a cancel the path stays untouched, as it does for a name that is blank once stripped.
  // Callers learn of the cancel only from the returned key.
  if (!Cancelled(key)) {
    name = text::Strip(name, text::StripMode::Both);
    if (!name.empty()) {
      // Only the name changes, not the directory: with C:\\T\\TROVAM.COL as the path, entering
      // MINE gives C:\\T\\MINE.COL.
      std::string dir = text::DirPart(*path);
      if (dir.empty()) dir = dos::ProgramDataDirectory(Session.ProgramDir);
      *path = text::JoinPath(dir, name + ext);
    }
  }
  return key;
}

void ReadConfigMenu() {
  const ui::Key key = ui::MessageBox(12, std::string("■■■ Welche Konfigurationsdatei lesen ? ■■■"_dos) + '\x02',
                                     "   Haupt-, Routine- oder Farbkonfiguration? [H/R/F]   ", "", ui::PalYellow,
                                     15, ui::PalBlue, false, 0);
  // Upper-casing accepts h, r and f as well. Keys that match none of the letters close the
  // question without reading anything.
  switch (text::UpCaseChar(static_cast<char>(key))) {
    case 'H': ReadMainConfig(true); break;
    case 'R':
      if (ReadRoutineFileHook) ReadRoutineFileHook();
      break;
    case 'F': ReadColourFile(true); break;
    default: break;
  }
}

// The two writes are independent: a failed main configuration does not keep the colours from being
// written, and neither result reaches the caller.
void SaveAll() {
  WriteMainConfig();
  WriteColourFile();
}

}  // namespace config
