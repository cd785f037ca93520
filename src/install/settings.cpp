#include "install/settings.h"

#include "config/main_config.h"
#include "config/session.h"
#include "text/strings.h"

namespace install {

namespace {

// The shell's settings record carries the same twelve values; its reader and writer keep the
// file format in one place.
config::SessionSettings AsSession(const InstallSettings& settings) {
  config::SessionSettings s;
  s.AutoSave = settings.AutoSave;
  s.ArchiveDir = settings.Archive;
  s.PrinterName = settings.Printer;
  s.EditorPath = settings.Editor;
  s.ListerPath = settings.Lister;
  s.ScannerPath = settings.Scanner;
  s.ArchiveName = settings.Starc;
  s.FileSpec = settings.StFiles;
  s.SourcePath = settings.StQuell;
  s.SubdirSwitch = settings.Subdirs;
  s.ArjSwValue = settings.Variable;
  s.ArjVersion = settings.Version;
  return s;
}

}  // namespace

void ReadOldConfigText(std::string_view text, std::string_view arjSw, InstallSettings& settings) {
  config::SessionSettings s = AsSession(settings);
  config::ApplyMainConfigText(text, s);
  settings.AutoSave = s.AutoSave;
  settings.Archive = s.ArchiveDir;
  settings.Printer = s.PrinterName;
  settings.Editor = s.EditorPath;
  settings.Lister = s.ListerPath;
  settings.Scanner = s.ScannerPath;
  // The reader joins the name to the archive directory; the installer keeps the name alone.
  settings.Starc = text::NamePart(s.ArchiveName);
  settings.StFiles = s.FileSpec;
  settings.StQuell = s.SourcePath;
  settings.Subdirs = s.SubdirSwitch;
  settings.Variable = s.ArjSwValue.empty() ? std::string(arjSw) : s.ArjSwValue;
  settings.Version = s.ArjVersion;
}

std::string InstallConfigText(const InstallSettings& settings) {
  return config::FormatMainConfig(AsSession(settings));
}

}  // namespace install
