// The shell's start, its one run (main loop, routine menu or unattended routines), and its end.
#pragma once

#include <string>

namespace shell {

// The program entry; returns the exit code.
int ShellStart(int argc, char** argv);
// The shell's screen on the user's terminal. False, with the German reason on standard error, when
// the terminal cannot carry a full screen (TERM unset or dumb, no terminal at all); unattended
// runs need no terminal and do not call it.
bool StartFullScreen();
// Start-up step of the archive directory: it is entered, else created; the DOS error box when
// neither works. An empty ArchiveDir (a TROVAM.CNF without ARCHIVE line) is the current directory.
void CheckArchiveDirectory();
// The settings of the shell's input fields: its exit keys, the cursor on the first character, F1
// for the field help.
void ShellFieldSettings();
// Gives the terminal back (the DOS screen of the user reappears).
void ShellExit();
// Runs at every end: deletes the selection file, saves with /S, returns to the start directory.
void ExitProcedure();

// The session's start values from the switches, the environment copy and the temporary directory.
void SessionDefaults(const std::string& switchLine);

// Exit codes.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitDosTooOld = 1;
inline constexpr int kExitNoTerminal = 2;  // no full-screen terminal (dos::kExitNoProgramDrive is 3)
inline constexpr int kExitMenuFileMissing = 5;
inline constexpr int kExitToolFileMissing = 6;
inline constexpr int kExitMenuError = 12;

}  // namespace shell
