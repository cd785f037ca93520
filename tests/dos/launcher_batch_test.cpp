/*
 * Checks how batch text is cut into lines, how arguments and variables are filled in, what each
 * line is taken to ask for, and how a list of lines runs. The first three steps are tested as
 * plain functions of their input. The run gets its program start and prompt from lambdas in
 * BatchServices, and its output is captured from standard output.
 */
#include <gtest/gtest.h>

#include "dos/batch.h"

namespace dos {
namespace {

TEST(LauncherBatchLines, CrLfAndCtrlZ) {
  // CR LF and a bare LF both end a line, the empty third line is kept, and \x1A ends the text, so
  // the junk behind it yields no entry.
  EXPECT_EQ(SplitBatchLines("@ECHO OFF\r\nCLS\r\n\r\nX\n\x1Atrailing junk"),
            (std::vector<std::string>{"@ECHO OFF", "CLS", "", "X"}));
  EXPECT_TRUE(SplitBatchLines("").empty());
}

TEST(LauncherBatchLines, ParameterSubstitution) {
  auto variable = [](std::string_view name) { return name == "TEMP" ? std::string("C:\\TMP") : std::string(); };
  const std::vector<std::string> params{"C:\\X.BAT", "A", "B"};
  // %3 lies past the last argument and becomes empty, as does the unknown %NONE%. The lambda
  // compares exactly, so %temp% must reach it as TEMP.
  EXPECT_EQ(SubstituteParameters("%0 %1 %2 %3|100%%|%temp%\\F|%NONE%.", params, variable), "C:\\X.BAT A B |100%|C:\\TMP\\F|.");
  EXPECT_EQ(SubstituteParameters("50% off", params, variable), "50% off");
}

TEST(LauncherBatchLines, WhatEachLineAsksFor) {
  struct Case { const char* line; BatchCommand command; const char* text; bool silent; };
  // One separator after ECHO is dropped, so three blanks leave two in the text. CLSX and ECHOES
  // show that a command name must match as a whole word.
  const Case cases[] = {
      {"@ECHO OFF", BatchCommand::EchoOff, "", true},
      {"echo on", BatchCommand::EchoOn, "", false},
      {"ECHO", BatchCommand::EchoState, "", false},
      {"ECHO.", BatchCommand::EchoText, "", false},
      {"ECHO.Hallo", BatchCommand::EchoText, "Hallo", false},
      {"ECHO   Bitte  warten", BatchCommand::EchoText, "  Bitte  warten", false},
      {"CLS", BatchCommand::ClearScreen, "", false},
      {"  REM nothing", BatchCommand::Nothing, "", false},
      {":LABEL", BatchCommand::Nothing, "", false},
      {"", BatchCommand::Nothing, "", false},
      {"PAUSE", BatchCommand::Pause, "", false},
      {"SPB.EXE A 2 P D", BatchCommand::Program, "SPB.EXE A 2 P D", false},
      {"@CALL X.BAT 1", BatchCommand::Program, "X.BAT 1", true},
      {"CLSX", BatchCommand::Program, "CLSX", false},
      {"ECHOES", BatchCommand::Program, "ECHOES", false},
  };
  for (const Case& c : cases) {
    const BatchLine parsed = ParseBatchLine(c.line);
    EXPECT_EQ(parsed.Command, c.command) << c.line;
    EXPECT_EQ(parsed.Text, c.text) << c.line;
    EXPECT_EQ(parsed.Silent, c.silent) << c.line;
  }
}

TEST(LauncherBatchRun, EchoStateAndProgramLines) {
  std::vector<std::string> ran;
  BatchServices services;
  services.RunCommand = [&](std::string_view line) {
    ran.emplace_back(line);
    // The size is taken after the line is stored, so the first program returns 3.
    return ran.size() == 1 ? 3 : 0;
  };
  services.Prompt = [] { return std::string("C:\\>"); };
  testing::internal::CaptureStdout();
  const int code = RunBatchLines({"ECHO eins", "@ECHO OFF", "ECHO zwei", "ECHO.", "PROG %1", "REM x"},
                                 {"X.BAT", "arg"}, services);
  const std::string out = testing::internal::GetCapturedStdout();
  // Only the first line is echoed behind the prompt; the "@" already hides ECHO OFF itself.
  EXPECT_EQ(out, "C:\\>ECHO eins\neins\nzwei\n\n");
  EXPECT_EQ(ran, std::vector<std::string>{"PROG arg"});
  // The REM line after the program leaves its exit code in place.
  EXPECT_EQ(code, 3);
}

}  // namespace
}  // namespace dos
