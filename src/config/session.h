// The session settings: the one record of current choices that the status screen shows and
// every archive function reads. Texts are CP437.
#pragma once

#include <cstdint>
#include <string>

namespace config {

struct SessionSettings {
  std::string ArchiveName;       // current archive, path without extension
  std::string ArchiveDir;        // directory of the archives
  std::string ArchiveExt = "ARJ";
  std::string PlainExt = "ARJ";  // what ArchiveExt returns to when SfxSwitch goes off
  std::string UpdateMode = "u";  // "u", "a", "f" or "m"
  std::string FileSpec;          // blank-separated file patterns, or "!" + selection file
  std::string SourcePath;
  std::string SelectionDir;
  std::string MethodSwitch;      // "", "-jm", "-jm1", "-m2", "-m3", "-m4", "-m0"
  std::string SfxSwitch;         // "", "-je", "-je1"
  std::string SubdirSwitch;      // " -r" or ""
  std::string CrcSwitch;         // " -jt" or ""
  bool PasswordMode = false;
  std::string Password;
  std::string PasswordSwitch;    // " -g" + password
  std::string RoutineSubdirSwitch;
  std::string RoutineSfxSwitch;
  std::string WorkDir;
  std::string TempDir;           // without trailing backslash, upper case
  std::string ProgramDir;
  std::string ArjPath;
  bool ArjMissing = false;
  std::string ArjSwValue;
  std::string ArjVersion = "2.3";
  bool ArjVersion24 = false;
  std::string PrinterName;
  std::uint8_t PrinterPort = 0;  // 0 PRN/LPT1, n-1 for LPTn, 255 a file
  std::string EditorPath;
  std::string ListerPath;
  std::string ScannerPath;
  std::string MainConfigPath;
  std::string RoutineConfigPath;
  std::string ColourConfigPath;
  std::string SelFilePath;
  // SelFilePath holds members picked from an archive, by their whole stored names: ARJ must
  // match them with their paths (-p). Names of files selected in a directory are matched as DOS
  // ARJ matches names, in any directory.
  bool SelectionOfMembers = false;
  std::string HelpPagesPath;
  bool AutoSave = false;
  bool CompressionStatus = false;
  bool DebugMode = false;
  bool VirusTest = false;
  bool WaitPerRoutine = false;
  bool ScreenSaver = false;
  bool SaverIgnoresMouse = false;
  bool SwapEnabled = true;
  std::uint16_t SwapMethod = 0;
  bool Uses4Dos = false;
  std::string VolumeSize = "362496";
  std::string SearchString;
  std::string DosCommand;
  std::string FinderSpec;
  std::string ArcFinderMasks = "*.ARJ *.LZH *.ZIP";
  std::string EditFileName;
  std::string CopyTargetDir;
  std::uint8_t MainIndex = 2;
  std::uint8_t SubIndex = 1;
  std::uint8_t FrameStyle = 1;
  std::uint8_t WindowStyle = 6;

  // The configured values: read from the main configuration file or last confirmed in the
  // settings dialog; the dialog restores them when a field is emptied.
  std::string ConfiguredArchiveDir;
  std::string ConfiguredPrinterName;
  std::string ConfiguredEditorPath;
  std::string ConfiguredListerPath;
  std::string ConfiguredScannerPath;
};

// The one instance for the whole run.
extern SessionSettings Session;

// Makes a typed name (NEU, NEU.ARJ, D:NEU) the current archive: a typed extension becomes
// ArchiveExt and PlainExt, as Shift-F3 sets them, so that NEU.ARJ does not become NEU.ARJ.ARJ; a
// name without drive lies in ArchiveDir. False, and nothing changed, when no name is left.
bool SetArchiveNameAsTyped(std::string name);

}  // namespace config
