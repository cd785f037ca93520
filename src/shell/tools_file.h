// The user tool menu file TOOLMEN.TOO: ten tools with title, command, parameters and two flags.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

struct ToolEntry {
  std::string ToolTitle;
  std::string ToolCommand;
  std::string ToolParams;
  std::string ToolLastParams;
  bool ToolWait = false;
  bool ToolSwap = false;
};
extern std::array<ToolEntry, 10> Tools;

// Fills the tools from the file text (CP437); comment lines and lines after the tenth entry skipped.
void ParseToolFile(std::string_view text, std::array<ToolEntry, 10>& tools);
// The whole file as written: the comment heading, then the ten entry lines (empty ones too)
// title,command,parameters,wait,swap with "1" or "0"; CP437, CR LF.
std::string FormatToolFile(const std::array<ToolEntry, 10>& tools);
// The titles for the menu.
std::array<std::string, 10> ToolTitles();
// TOOLMEN.TOO in the current directory, the program directory (after the per-user directory when
// the program directory is not writable) or along PATH (DOS path), or "".
std::string FindToolFile();
// Finds and reads the file; false when there is none.
bool LoadTools();

}  // namespace shell
