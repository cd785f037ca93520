// The colour table in force, the colour file and handing the colours to their users.
#include "config/colours.h"

#include <fstream>

#include "config/config_services.h"
#include "dos/files.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "config/session.h"
#include "text/cp437.h"
#include "ui/filelist.h"
#include "ui/screen.h"
#include "text/strings.h"

namespace config {

using namespace text::literals;
using config::Session;

// Can be initialised before main because DefaultColours relies only on compile-time palettes, not
// on other globals.
ColourRoles Colours = DefaultColours(true);
bool ColourFileLoaded = false;
std::function<void()> ColoursChangedHook;

void DistributeColours() {
  auto apply = [](ui::FileWindowSettingsRecord& s) {
    s.FrameFg = Colours.DirFrameColour.Fg;
    s.FrameBg = Colours.DirFrameColour.Bg;
    s.ListFg = Colours.DirColour.Fg;
    s.ListBg = Colours.DirColour.Bg;
    s.DirFg = Colours.DirNamesColour.Fg;
    s.DirBg = Colours.DirNamesColour.Bg;
    s.BarFg = Colours.DirBarColour.Fg;
    s.BarBg = Colours.DirBarColour.Bg;
  };
  // Both records are updated because the file dialogs copy FileWindowDefaults over
  // FileWindowSettings before they open; colours set only in the latter would be lost there.
  apply(ui::FileWindowDefaults);
  apply(ui::FileWindowSettings);
  // Calling an empty std::function would throw, hence the test.
  if (ColoursChangedHook) ColoursChangedHook();
}

void InitColours(bool colourScreen) {
  // The built-in records come first: assigned after DistributeColours, they would overwrite the
  // directory colours it had just put in.
  ui::FileWindowDefaults = ui::BuiltInFileWindowSettings(colourScreen);
  ui::FileWindowSettings = ui::FileWindowDefaults;
  Colours = DefaultColours(colourScreen);
  ColourFileLoaded = false;
  DistributeColours();
}

bool WriteColourFile() {
  if (Session.ColourConfigPath.empty())
    Session.ColourConfigPath = text::JoinPath(dos::ProgramDataDirectory(Session.ProgramDir), "TROVAM.COL");
  // The path returned here replaces the session's, so later reads and writes go to the file
  // actually used.
  Session.ColourConfigPath = dos::WritableFilePath(Session.ColourConfigPath, Session.ProgramDir);
  const std::string host = dos::HostPathOf(Session.ColourConfigPath);
  return !host.empty() && WriteColourBytesToHostFile(host, Colours);
}

bool ReadColourFile(bool interactive) {
  if (interactive) {
    const std::string remembered = Session.ColourConfigPath;
    ui::FileWindowSettings = ui::FileWindowDefaults;
    int code = 0;
    const std::string chosen = ui::SelectFile(dos::ProgramFileChoiceMask(Session.ProgramDir, "*.COL"), code);
    // Cancelling the choice does not cancel the read: the remembered file is read again.
    Session.ColourConfigPath = (code == ui::kFileChosen && !chosen.empty()) ? chosen : remembered;
  }
  // A file shorter than the record is not a colour file of ours: it is treated as missing.
  ColourFileBytes bytes{};
  bool read = false;
  if (!Session.ColourConfigPath.empty() && dos::FileExists(Session.ColourConfigPath)) {
    std::ifstream in(dos::HostPathOf(Session.ColourConfigPath), std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Exactly 38 bytes must arrive. A longer file passes, and its remaining bytes are ignored.
    read = in.gcount() == static_cast<std::streamsize>(bytes.size());
  }
  if (read) {
    ColourFileLoaded = true;
    // The table is replaced only after a full read, so a short file cannot leave it half changed.
    Colours = ColoursFromBytes(bytes);
    DistributeColours();
    return true;
  }
  ShowStartupNotice("■■■ Farbdatei nicht gefunden! Benutze Standardeinstellungen. ■■■"_dos);
  ColourFileLoaded = false;
  // The table keeps the colours in force, so that a later write stores them.
  DistributeColours();
  ui::ClearDosScreen();
  return false;
}

}  // namespace config
