// The menu definition file TROVAM.DEF: the texts of the pull-down menu, read once at start-up
// into the table the menu engine interprets.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu.h"

namespace config {

inline constexpr std::string_view kMenuDefinitionName = "TROVAM.DEF";
// The table keeps one entry for the end line the reader appends.
inline constexpr int kMaxDefinitionLines = ui::kMenuLines - 1;
inline constexpr int kMenuFileMissingExitCode = 5;

// The table the menu runs on, and how many definition lines the file gave.
extern ui::MenuDefinition MenuTable;
extern int MenuDefinitionLines;

// True when the file line is a definition line; text is then its definition text.
bool ParseDefinitionLine(std::string_view line, std::string& text);

// The definition lines of a file's text into table entries 1 upwards and the end line "\\"
// behind them.
void ParseMenuDefinition(std::string_view content, ui::MenuDefinition& table, int& lines);
// Reads the definition lines of a host file into table entries 1 upwards and the end line "\\"
// behind them. False when the file cannot be opened (the table is then untouched).
bool LoadMenuDefinition(const std::string& hostPath, ui::MenuDefinition& table, int& lines);

// Host directories searched for TROVAM.DEF, in this order.
struct DefinitionSearch {
  std::string CurrentDir;
  std::string ProgramDir;
  std::vector<std::string> PathDirs;
};
// The host path of the first TROVAM.DEF found (names compared without regard to case), or "".
std::string FindMenuDefinition(const DefinitionSearch& where);

// Called after the missing-file message; the default gives the terminal back and ends the
// program with the exit code. Tests replace it; when it returns, ReadMenuDefinition returns false.
extern std::function<void(int exitCode)> MenuFileMissingHandler;

// Finds and reads TROVAM.DEF into MenuTable. Missing: the message box, then the handler with 5.
bool ReadMenuDefinition(const DefinitionSearch& where);

// Puts the user tool titles into the table: for every entry whose upper-case text contains
// "\ TOOLS", the ten entries after the editor's entry become " " + title in 20 columns.
void WriteToolTitles(ui::MenuDefinition& table, int lines, const std::array<std::string, 10>& titles);

}  // namespace config
