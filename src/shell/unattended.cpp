/*
 * Runs all routines in one go and turns their outcomes into summary lines, problem texts and one
 * exit code. BeginUnattendedReport comes first, since its waitForScreen decides whether Write
 * prints a line at once or keeps it in pending. FlushUnattendedReport prints what was kept and
 * belongs after the run, once the screen is given back, because it clears that flag.
 */
#include "shell/unattended.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "config/session.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/window.h"

namespace shell {
using config::Session;

using namespace text::literals;

namespace {

bool active = false;
bool waitForScreen = false;
std::set<std::string> reported;  // each problem is told once
std::vector<std::pair<std::FILE*, std::string>> pending;

void Write(std::FILE* stream, std::string_view cp437) {
  const std::string line = text::Cp437ToUtf8(cp437) + "\n";
  if (waitForScreen) {
    pending.emplace_back(stream, line);
    return;
  }
  std::fputs(line.c_str(), stream);
  // ARJ writes to the same output next: our line must stand before its lines.
  std::fflush(stream);
}

}  // namespace

void BeginUnattendedReport(bool screenShown) {
  active = true;
  waitForScreen = screenShown;
  reported.clear();
  pending.clear();
  // Cleared first so that an echo set by an earlier run does not stay on when there is a screen.
  ui::MessageEcho = nullptr;
  if (!screenShown) ui::MessageEcho = ReportProblem;
}

bool UnattendedReportActive() { return active; }

void ReportProblem(std::string_view text) {
  // emplace reports false for a text already in the set, so the same text coming from a message
  // box and from a direct call appears once.
  if (!reported.emplace(text).second) return;
  Write(stderr, "trovam: " + std::string(text));
}

void FlushUnattendedReport() {
  waitForScreen = false;
  for (const auto& [stream, line] : pending) std::fputs(line.c_str(), stream);
  pending.clear();
  std::fflush(stdout);
  std::fflush(stderr);
}

std::string RoutineSummaryLine(int slot, const RoutineOutcome& outcome) {
  using Kind = RoutineOutcome::Kind;
  const std::string head = "Routine " + RoutineKeyName(slot) + ": ";
  const std::string archive = head + "Archiv " + outcome.Archive + ", ";
  switch (outcome.What) {
    // Empty because an unused slot has nothing to tell, and RunRoutinesUnattended reports a
    // missing ARJ once for the whole run.
    case Kind::NoJob:
    case Kind::ArjMissing: return "";
    case Kind::Ran: return archive + "ARJ-Fehlercode " + text::IntToText(outcome.Code);
    case Kind::NotStarted: return archive + "ARJ konnte nicht gestartet werden";
    case Kind::NoName: return head + "kein Archivname angegeben, übersprungen"_dos;
    case Kind::NoFiles: return archive + "keine Dateien angegeben, übersprungen"_dos;
    case Kind::VirusFound:
      return archive + "Virenscanner meldet " + text::IntToText(outcome.Code) + ", übersprungen"_dos;
    case Kind::PasswordNeeded: return archive + "Paßwort nötig, aber kein Terminal: übersprungen"_dos;
    case Kind::PasswordCancelled: return archive + "kein Paßwort eingegeben, übersprungen"_dos;
  }
  return "";
}

int RoutineExitCode(const RoutineOutcome& outcome) {
  using Kind = RoutineOutcome::Kind;
  if (outcome.What == Kind::NoJob) return 0;
  if (outcome.What == Kind::Ran) return std::max(outcome.Code, 0);
  return 1;
}

int RunRoutinesUnattended() {
  // Lines that wait mean a screen is there, so no waiting means no terminal; a
  // FlushUnattendedReport before this point would falsify the test.
  RoutinesWithoutTerminal = !waitForScreen;
  if (RoutinesWithoutTerminal && Session.WaitPerRoutine) {
    ReportProblem("/WARTEN braucht ein Terminal: es wird nicht gewartet."_dos);
    Session.WaitPerRoutine = false;
  }
  // Tested before the routine file, so 14 wins when both are missing.
  if (Session.ArjMissing) {
    if (!RoutinesWithoutTerminal) RunAllRoutines();  // every job shows its box, as on the screen of a menu
    ReportProblem("■■■ Datei ARJ.EXE nicht gefunden ! ■■■"_dos);
    return kExitArjMissing;
  }
  if (NoRoutineFile) {
    ReportProblem("■■■ Keine Routinekonfiguration vorhanden! Abbruch! ■■■"_dos);
    return kExitRoutineFileMissing;
  }
  int exitCode = 0;
  RunAllRoutines([&exitCode](int slot, const RoutineOutcome& outcome) {
    if (const std::string line = RoutineSummaryLine(slot, outcome); !line.empty()) Write(stdout, line);
    // The highest code wins: jobs giving 0, 5 and a skipped one (1) return 5.
    exitCode = std::max(exitCode, RoutineExitCode(outcome));
  });
  return exitCode;
}

}  // namespace shell
