// Routine archiving: the routine table read from TROVAM.ROU, its editor, and the jobs run one by
// one or all together (routine menu, F5, 6/11 and the unattended /A run).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/routine_file.h"

namespace shell {

// Filled at start-up and by ReadRoutineFile; changed otherwise only by a saved EditRoutines.
extern RoutineTable Routines;
// No routine file could be read.
extern bool NoRoutineFile;
// Set while RunAllRoutines runs the jobs one after another.
extern bool RunAllMode;
// Set for a run without a terminal: a job that would have to ask for a password is skipped.
extern bool RoutinesWithoutTerminal;

// What became of one slot's job.
struct RoutineOutcome {
  enum class Kind {
    NoJob,              // the slot holds no archive name and no files
    Ran,                // ARJ ran; Code is its exit code
    NotStarted,         // ARJ could not be started (the DOS error was shown)
    NoName,             // files without an archive name
    NoFiles,            // an archive name without files
    VirusFound,         // the scanner's result (Code) was not 0
    PasswordNeeded,     // password mode without a terminal
    PasswordCancelled,  // the password question was left with Esc, F10 or the right button
    ArjMissing,
  };
  Kind What = Kind::NoJob;
  int Code = 0;
  std::string Archive;  // ArchiveDir\NAME.EXT; empty without a name
};

// Reads the routine file into the table; interactive first offers the *.ROU files of the program
// directory. A missing file gives the notice and sets NoRoutineFile; the table stays as it was.
void ReadRoutineFile(bool interactive);

// Menu entry 2/8: the 32 fields, the save question and the file name, then file and table.
void EditRoutines();

// Runs the job of slot 1-16.
RoutineOutcome RunRoutine(int slot);
// Runs slots 1 to 16 in order; `afterEach` (when set) hears of every slot as soon as it ended.
using RoutineListener = std::function<void(int slot, const RoutineOutcome&)>;
std::vector<RoutineOutcome> RunAllRoutines(const RoutineListener& afterEach = {});

// The routine menu (6/10 and /R): one key runs one job.
void RoutineMenu();
// F4 on the status screen: the routine menu in a full-screen window.
void RoutineMenuWindow();

// Binds 2/8, 6/10, 6/11 and the "R" of 2/10.
void BindRoutineFunctions();

}  // namespace shell
