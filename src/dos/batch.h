// A small interpreter for DOS batch files (.BAT, .BTM): ECHO, @ECHO OFF, ECHO., CLS, REM,
// PAUSE, labels, CALL and program lines. Program lines are handed to the caller's runner.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class BatchCommand {
  Nothing,    // empty line, REM, label
  EchoOff,
  EchoOn,
  EchoState,  // ECHO alone: reports whether echo is on
  EchoText,   // ECHO text, ECHO. (Text empty)
  ClearScreen,
  Pause,
  Program     // anything else: a command line to run (CALL x is the line x)
};

struct BatchLine {
  BatchCommand Command = BatchCommand::Nothing;
  std::string Text;     // the text to echo, or the command line to run
  bool Silent = false;  // the line began with "@": it is not echoed
};

// The lines of a batch file (CP437, CR LF or LF; a Ctrl-Z ends the file).
std::vector<std::string> SplitBatchLines(std::string_view content);

// %0..%9 become the batch file's name and arguments (missing ones empty), %% becomes %, and
// %NAME% the value of that variable (through `variable`, empty when unset).
std::string SubstituteParameters(std::string_view line, const std::vector<std::string>& parameters,
                                 const std::function<std::string(std::string_view)>& variable);

// What one (already substituted) line asks for.
BatchLine ParseBatchLine(std::string_view line);

struct BatchServices {
  std::function<int(std::string_view commandLine)> RunCommand;  // returns the exit code
  std::function<std::string(std::string_view name)> Variable;   // environment copy lookup
  std::function<std::string()> Prompt;                          // "C:\DIR>" before echoed lines
};

// Runs the lines on standard input and output; the result is the exit code of the last program
// run (0 when none ran), as ERRORLEVEL would be afterwards.
int RunBatchLines(const std::vector<std::string>& lines, const std::vector<std::string>& parameters,
                  const BatchServices& services);

}  // namespace dos
