/*
 * Runs a batch file's text in stages: the content is cut into lines, then each line has its
 * parameters filled in, is sorted into one command, is echoed if need be and is carried out.
 * Substitution comes before parsing, so a variable's value can itself supply the command word. The
 * lines run once each from first to last, and the only state carried between them is the echo
 * switch and the last exit code. Programs, variables and the prompt come from the caller through
 * BatchServices.
 */
#include "dos/batch.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "dos/command_line.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

using namespace text::literals;

// "A\r\nB" gives "A" and "B". A line end at the very end of the content adds no empty line after
// it, while empty lines in between are kept.
std::vector<std::string> SplitBatchLines(std::string_view content) {
  const std::size_t eof = content.find('\x1A');
  if (eof != std::string_view::npos) content = content.substr(0, eof);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string line(content.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Works in one pass from left to right. Inserted values go straight to the output, so a percent
// sign inside a parameter or variable is not expanded again, and "%%1" gives "%1".
std::string SubstituteParameters(std::string_view line, const std::vector<std::string>& parameters,
                                 const std::function<std::string(std::string_view)>& variable) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '%' || i + 1 >= line.size()) {
      out += line[i++];
      continue;
    }
    const char next = line[i + 1];
    if (next == '%') {
      out += '%';
      i += 2;
    } else if (next >= '0' && next <= '9') {
      // A digit wins over a name: "%1X%" gives parameter 1, then "X" and the last percent sign as
      // it stands.
      const auto index = static_cast<std::size_t>(next - '0');
      if (index < parameters.size()) out += parameters[index];
      i += 2;
    } else if (const std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
      if (variable) out += variable(text::UpCaseStr(line.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else {
      out += line[i++];
    }
  }
  return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first word in upper case and the text after it (separators after the word removed).
void SplitVerb(std::string_view line, std::string& verb, std::string& rest) {
  // Besides a blank, a dot, pipe or redirection sign ends the verb, so "ECHO." and "ECHO>X" split
  // after the command word. Only one blank is dropped, which keeps further indentation of echoed
  // text.
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '.' && line[end] != '<' &&
         line[end] != '>' && line[end] != '|')
    ++end;
  verb = text::UpCaseStr(line.substr(0, end));
  std::size_t start = end;
  if (start < line.size() && IsBlank(line[start])) ++start;
  rest = std::string(line.substr(start));
}

}  // namespace

BatchLine ParseBatchLine(std::string_view line) {
  BatchLine parsed;
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (!line.empty() && line.front() == '@') {
    parsed.Silent = true;
    line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  }
  if (line.empty() || line.front() == ':') return parsed;
  std::string verb, rest;
  SplitVerb(line, verb, rest);
  if (verb == "REM") return parsed;
  if (verb == "ECHO") {
    // Taken from the line itself, because SplitVerb's rest is ".X" for both "ECHO .X" and
    // "ECHO.X".
    const std::string_view after = line.substr(4);
    if (!after.empty() && after.front() == '.') {
      parsed.Command = BatchCommand::EchoText;
      parsed.Text = std::string(after.substr(1));
      return parsed;
    }
    const std::string word = text::UpCaseStr(text::Strip(rest, text::StripMode::Both));
    if (word == "OFF") parsed.Command = BatchCommand::EchoOff;
    else if (word == "ON") parsed.Command = BatchCommand::EchoOn;
    else if (word.empty()) parsed.Command = BatchCommand::EchoState;
    else { parsed.Command = BatchCommand::EchoText; parsed.Text = rest; }
    return parsed;
  }
  // A blank or the end must follow the word: "CLS.EXE" falls through and runs as a program.
  if (verb == "CLS" && (rest.empty() || line.size() == 3 || IsBlank(line[3]))) {
    parsed.Command = BatchCommand::ClearScreen;
    return parsed;
  }
  if (verb == "PAUSE" && text::Strip(rest, text::StripMode::Both).empty()) {
    parsed.Command = BatchCommand::Pause;
    return parsed;
  }
  parsed.Command = BatchCommand::Program;
  parsed.Text = verb == "CALL" && line.size() > 4 && IsBlank(line[4]) ? rest : std::string(line);
  return parsed;
}

namespace {

// Text for standard output: UTF-8 on a terminal, the CP437 bytes when redirected to a file.
void WriteLine(std::string_view cp437) {
  const std::string text = isatty(STDOUT_FILENO) ? HostTextOf(cp437) : std::string(cp437);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

void WaitForKey() {
  WriteLine("Weiter mit beliebiger Taste . . ."_dos);
  termios saved{};
  const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios raw = saved;
    // Without ICANON, read returns at the first byte instead of waiting for Enter; VMIN 1 with
    // VTIME 0 makes it wait without a time limit.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  char key = 0;
  ssize_t got = read(STDIN_FILENO, &key, 1);
  (void)got;
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

int RunBatchLines(const std::vector<std::string>& lines, const std::vector<std::string>& parameters,
                  const BatchServices& services) {
  bool echo = true;
  int exitCode = 0;
  for (const std::string& raw : lines) {
    const std::string text = SubstituteParameters(raw, parameters, services.Variable);
    const BatchLine line = ParseBatchLine(text);
    // Tested before the switch below, so "ECHO OFF" itself is still echoed and takes effect from
    // the next line on.
    if (echo && !line.Silent && !text::Strip(text, text::StripMode::Both).empty())
      WriteLine((services.Prompt ? services.Prompt() : std::string()) + text::Strip(text, text::StripMode::Leading));
    switch (line.Command) {
      case BatchCommand::Nothing: break;
      case BatchCommand::EchoOff: echo = false; break;
      case BatchCommand::EchoOn: echo = true; break;
      case BatchCommand::EchoState: WriteLine(echo ? "ECHO ist eingeschaltet" : "ECHO ist ausgeschaltet"); break;
      case BatchCommand::EchoText: WriteLine(line.Text); break;
      case BatchCommand::ClearScreen:
        if (isatty(STDOUT_FILENO)) {
          std::fputs("\033[H\033[2J", stdout);
          std::fflush(stdout);
        }
        break;
      case BatchCommand::Pause: WaitForKey(); break;
      case BatchCommand::Program:
        // Other commands leave exitCode alone, so an ECHO after a program keeps that program's
        // result.
        if (services.RunCommand) exitCode = services.RunCommand(line.Text);
        break;
    }
  }
  return exitCode;
}

}  // namespace dos
