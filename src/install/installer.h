// The installer's run: the dialog for the target directory and the settings, moving the package,
// TROVAM.CNF, the environment and the login profile, and the questions at the end.
#pragma once

#include <string>
#include <vector>

#include "install/settings.h"

namespace install {

// The state of one run.
struct InstallRun {
  std::string PackageDir;     // DOS directory the installer was started from
  std::string InstallerFile;  // host path of the installer's own program file
  std::string TargetDir;      // DOS directory to install into
  InstallSettings Settings;
  // Which configuration files the target held when it was last accepted.
  bool CnfExists = false;
  bool DefExists = false;
  bool TooExists = false;
  bool RouExists = false;
  bool ColExists = false;
  bool ReplaceRou = false;
  bool ReplaceCol = false;
  bool RebootFlag = false;     // the user asked for the restart (here: the next login)
  bool StartShell = false;     // "Programm starten" was answered with J
  std::vector<std::string> MadeDirs;  // directories the dialog created, parents first
};

// A run started from packageDir, with the target proposed from ACNF (or C:\TRVDIR).
InstallRun NewRun(const std::string& packageDir, const std::string& installerFile);

// Runs the whole installer on the screen; the exit code. The caller gives the terminal back and
// then starts the shell when run.StartShell is set.
int RunInstaller(InstallRun& run);

// The field settings of the whole run: Enter, Esc, both mouse buttons and F10 end a field, which
// shows black on light grey.
void SetFieldSettings();

// The main window with its help rows and the first question.
void OpenMainWindow();

// The dialog (up to "Alle Angaben okay ?"): false when the user ends the program.
bool RunDialog(InstallRun& run);

// Creates a directory when needed; false (after the message) when it cannot be made. The levels
// it created are added to made.
bool EnsureDirectory(const std::string& dir, bool archiveDir, std::vector<std::string>* made = nullptr);

// Removes the directories the dialog created that are still empty: all of them when nothing was
// installed, else those that are neither the target nor the archive directory.
void RemoveMadeDirs(const InstallRun& run, bool installed);

// Takes the settings from the TROVAM.CNF in the target.
void ReadOldConfig(InstallRun& run);

// Replaces this process with the shell, started in the target directory; returns only on failure
// (with the exit code to end with).
int StartShellInTarget(const InstallRun& run);

}  // namespace install
