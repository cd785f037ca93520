// The running program as DOS sees it: its path and its command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Keeps the command line and installs the clean-up for an end by signal; called first thing in main.
void InitProgram(int argc, char** argv);

// The package files are reached through the program directory's DOS name: without a drive over it
// (TROVAM_DRIVES maps other directories only) no program of the package can work.
inline constexpr int kExitNoProgramDrive = 3;
// The German message for that case (UTF-8, naming the directory and TROVAM_DRIVES); empty when a
// drive covers the program directory.
std::string NoProgramDriveMessage();
// Every program calls it right after InitProgram: when no drive covers the program directory it
// writes the message to standard error and ends the program with kExitNoProgramDrive.
void RequireProgramDrive();

// Full DOS path of the running program ("Z:\USR\LOCAL\BIN\TROVAM.EXE"; a host program without
// extension gets ".EXE", and that path leads back to the host file).
std::string ProgramFilePath();
// ProgramFilePath without its name and without trailing backslash.
std::string ProgramDirectory();
// The functions below take the program directory (ProgramDirectory, or the copy a program keeps).
// Whether the user may write into it (an installation in /usr is not).
bool ProgramDirectoryWritable(std::string_view programDir);
// The per-user directory for the files the programs would otherwise keep beside themselves:
// $XDG_DATA_HOME/trovamat, by default ~/.local/share/trovamat. DOS path; empty when it does not
// exist or no drive covers it. With create it is made when it does not exist yet.
std::string UserDataDirectory(bool create);
// Where the programs write their own files (TROVAM.CNF and TROVAM.COL when no other is named,
// temporary files as the last resort): the program directory, or the per-user directory when the
// program directory is not writable.
std::string ProgramDataDirectory(std::string_view programDir);
// A file about to be written: one in a program directory the user may not write goes to the
// per-user directory under the same name; any other path stays.
std::string WritableFilePath(std::string_view dosPath, std::string_view programDir);
// Where the programs look for the files they write: the per-user directory first when the program
// directory is not writable (it holds what the user saved over the package's copies), then the
// program directory.
std::vector<std::string> ProgramFileDirectories(std::string_view programDir);
// Where the choice of a settings file opens (mask "*.CNF" joined to the directory): the first of
// ProgramFileDirectories that holds such a file, else the program directory. A read-only installation keeps the user's
// saved files in the per-user directory, which the program directory alone never shows.
std::string ProgramFileChoiceMask(std::string_view programDir, std::string_view mask);
// The command-line text after the program name, as DOS passes it (" /R /NOSWAP"), in CP437.
std::string CommandTail();
// The arguments one by one, in CP437.
std::vector<std::string> ProgramArguments();

}  // namespace dos
