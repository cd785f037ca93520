// The running program as DOS sees it: its path and its command line.
#pragma once

#include <string>
#include <vector>

namespace dos {

// Keeps the command line; called first thing in main.
void InitProgram(int argc, char** argv);

// Full DOS path of the running program ("Z:\USR\LOCAL\BIN\TROVAM.EXE"; a host program without
// extension gets ".EXE", and that path leads back to the host file).
std::string ProgramFilePath();
// ProgramFilePath without its name and without trailing backslash.
std::string ProgramDirectory();
// The command-line text after the program name, as DOS passes it (" /R /NOSWAP"), in CP437.
std::string CommandTail();
// The arguments one by one, in CP437.
std::vector<std::string> ProgramArguments();

}  // namespace dos
