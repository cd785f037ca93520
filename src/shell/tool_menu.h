// The user tool menu: the editor of the ten tools (8/1) and the runs of tool 1 to 10 (8/2-8/11).
#pragma once

#include <string_view>
#include <vector>

#include "dos/command_data.h"

namespace shell {

// Puts the ten tool titles into the menu definitions.
void ToolsIntoMenu();

// The tool editor: the five fields of each entry, the save and overwrite questions, the file.
void EditTools();

// Runs tool n (1-10): the "?" question, the placeholders, the wait and swap flags.
void RunTool(int n);

// The command line of a tool as pieces for the launcher: the command as typed (a DOS program name
// such as LUPE.EXE found as the package's program), then a blank and the parameters, in which the
// first "%D" stands for the host names of the files FileSpec names and the first "%A" for the host
// path of the current archive without extension ("%A.ARJ": the archive file itself) — both data.
std::vector<dos::CommandPiece> ToolCommandPieces(std::string_view command, std::string_view params);

// Binds 8/1 to 8/11.
void BindToolFunctions();

}  // namespace shell
