// The main configuration file TROVAM.CNF: where the three configuration files are found, how
// the main file is read (tolerantly), written (41 lines, CP437, CR LF) and what applies without it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/session.h"

namespace config {

// Set by the shell to its ARJ composer's ApplyArjSw; called at the end of reading a file and
// after the settings dialog. Default: nothing.
extern std::function<void()> ApplyArjSwHook;

// Set by the shell to the routine file reader (interactive); ReadConfigMenu calls it for "R".
// Default: nothing.
extern std::function<void()> ReadRoutineFileHook;

// Widths of the stored fields. Longer path values are refused, never cut.
inline constexpr std::size_t kPathWidth = 79;
inline constexpr std::size_t kConfigLineWidth = 127;

// A keyword line whose value the reader refused. The next save writes it back as it stood, as
// long as the setting still holds what it held after reading: a value that could not be taken
// is kept in the file, never erased by a save.
struct KeptConfigLine {
  std::string Keyword;     // with "=", upper case, as the writer writes it
  std::string Line;        // the whole line as it stood in the file
  std::string LineAtRead;  // the line the writer would have written right after reading
};

// What reading the text of a configuration file found beyond the values themselves.
struct ConfigReadReport {
  // Keywords (without "=") whose value was too long to be stored and was left out.
  std::vector<std::string> RefusedKeywords;
  // Of these, the ones whose limit is the line length (not a path's 79 characters).
  std::vector<std::string> RefusedLongLines;
  // The lines of the refused values, for writing them back.
  std::vector<KeptConfigLine> KeptLines;
};

// Applies the text of a configuration file (CP437) to the settings: the line rules, then the
// configured values, PrinterPort and the joined ArchiveName. Does not touch ARJ_SW.
ConfigReadReport ApplyMainConfigText(std::string_view text, config::SessionSettings& s);

// The lines of refused values from the file read last (ReadMainConfig); WriteMainConfig keeps them.
extern std::vector<KeptConfigLine> KeptConfigLines;

// The settings that apply when no configuration file can be opened.
void SetMainConfigDefaults(config::SessionSettings& s);

// PrinterPort from PrinterName (PRN and LPTn shorten the name as well).
void DerivePrinterPort(config::SessionSettings& s);

// The complete file text the writer produces; a kept line stands in for its keyword's line while
// that line is still what it was after reading.
std::string FormatMainConfig(const config::SessionSettings& s, const std::vector<KeptConfigLine>& kept = {});

// Names of fields whose values are too long for the file (empty when everything fits).
std::vector<std::string> OverlongConfigFields(const config::SessionSettings& s);

// Names of fields whose values hold a character no line of the file can hold as it is (CR, LF,
// NUL, or Ctrl-Z, which ends the file for the reader).
std::vector<std::string> UnwritableConfigFields(const config::SessionSettings& s);

// The three configuration paths: environment variable ACNF/AROU/ACOL, the program directory,
// the current directory and PATH.
void FindConfigFiles();

// Reads MainConfigPath into Session; interactive first lets the user choose a *.CNF file.
// False when no file could be read (the defaults then apply).
bool ReadMainConfig(bool interactive);

// Writes MainConfigPath with its short window; false (after a message) on any failure.
bool WriteMainConfig();

// Lets the user rename the file the next write goes to (".CNF", ".ROU" or ".COL");
// returns the key that ended the field.
int AskConfigFileName(std::string_view extension);

// Menu entry 2/10: read the main, routine or colour configuration.
void ReadConfigMenu();

// Alt-F10: writes TROVAM.CNF and then TROVAM.COL without asking.
void SaveAll();

}  // namespace config
