// The settings the installer asks for and writes into TROVAM.CNF: one field per key of the main
// configuration file, read from an existing file of an earlier installation.
#pragma once

#include <string>
#include <string_view>

namespace install {

struct InstallSettings {
  bool AutoSave = false;     // AUTOMATISCHES SICHERN
  std::string Archive;       // ARCHIVE
  std::string Printer = "LPT1";  // DRUCKER
  std::string Editor;        // EDITOR
  std::string Lister;        // LISTER
  std::string Scanner;       // SCANNER
  std::string Starc;         // STARC: the archive name as typed, without directory
  std::string StFiles;       // STFILES
  std::string StQuell;       // STQUELL
  std::string Subdirs;       // UNTERVERZEICHNISSE: " -r" means on
  std::string Variable;      // VARIABLE
  std::string Version = "2.3";  // VERSION
};

// Takes the values of a TROVAM.CNF text (CP437) over the settings by the reader's rules: a key
// that is missing leaves its field; DRUCKER is normalised (LPTn, PRN); an empty VARIABLE takes
// arjSw, the value of ARJ_SW.
void ReadOldConfigText(std::string_view text, std::string_view arjSw, InstallSettings& settings);

// The 41 lines of TROVAM.CNF (CP437, CR LF) for the settings.
std::string InstallConfigText(const InstallSettings& settings);

}  // namespace install
