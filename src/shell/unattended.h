// The unattended run of all routines (/A, /AS, /AX, /ASX, /AX1, /ASX1), as scripts and cron start
// it: one summary line per job on standard output, problems on standard error, and an exit code
// that says whether every job was done.
#pragma once

#include <string>
#include <string_view>

#include "shell/routines.h"

namespace shell {

// Exit codes of a run that could do nothing.
inline constexpr int kExitRoutineFileMissing = 13;
inline constexpr int kExitArjMissing = 14;
inline constexpr int kExitHelpPagesMissing = 15;

// Starts the report of a run. Without a screen (no terminal) every line is written at once and
// the text of every message box goes to standard error as well; with a screen the lines wait
// until the screen has been given back (FlushUnattendedReport).
void BeginUnattendedReport(bool screenShown);
bool UnattendedReportActive();
// A problem for standard error (CP437, written as UTF-8); each text is written once.
void ReportProblem(std::string_view text);
// Writes the lines that waited for the screen; nothing when there are none.
void FlushUnattendedReport();

// The summary line of a slot's job (CP437): key, archive and ARJ's exit code or why the job did
// not run. Empty for a slot without a job.
std::string RoutineSummaryLine(int slot, const RoutineOutcome& outcome);
// What a job means for the exit code: ARJ's code when it ran, 1 when the job could not be done.
int RoutineExitCode(const RoutineOutcome& outcome);

// Runs every job and returns the exit code: 0 only when every job ran and ARJ ended with 0; else
// the highest code of a job; 13 without a routine file, 14 without ARJ.
int RunRoutinesUnattended();

}  // namespace shell
