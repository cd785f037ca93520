#include "dos/launcher.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "dos/batch.h"
#include "dos/command_line.h"
#include "dos/directory.h"
#include "dos/drives.h"
#include "dos/environment.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/host_process.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/program_lookup.h"
#include "dos/shortnames.h"
#include "text/strings.h"

namespace dos {

std::function<void()> BeforeChildHook;
std::function<void()> AfterChildHook;
ArgumentTranslator ArgumentHook;
LastRunInfo LastRun;

namespace {

constexpr int kDosFileNotFound = 2;
constexpr int kDosInvalidFunction = 1;

// Runs nested inside a batch file do not hand the terminal over again: the batch run holds it.
int RunDepth = 0;

OutputAnswerer ChildAnswerer;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string StripLeading(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string FirstWord(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return std::string(line.substr(0, end));
}

bool Exists(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0;
}

std::string DosPathList() { return GetEnvVar("PATH"); }

// --- words of a command line for the host ---------------------------------------------------

// DOS device names as host files; empty for other names.
std::string HostDevice(std::string_view word) {
  std::string name = text::UpCaseStr(word);
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name == "NUL") return "/dev/null";
  if (name == "CON") return "/dev/tty";
  return {};
}

// A file name or path of a command line in host form. Wildcard names keep their pattern (ARJ and
// the scanner expand them); a relative name is mapped only when it names an existing entry.
std::string HostFileWord(std::string_view word) {
  if (const std::string device = HostDevice(word); !device.empty()) return device;
  const std::string name = text::NamePart(word);
  if (HasWildcards(name)) {
    const std::string dir = text::DirPart(word);
    if (dir.empty()) return HostTextOf(word);
    const std::string hostDir = HostPathOf(dir);
    return hostDir.empty() ? HostTextOf(word) : JoinHostPath(hostDir, HostTextOf(name));
  }
  if (LooksLikeDosPath(word)) {
    const std::string host = HostPathOf(word);
    return host.empty() ? HostTextOf(word) : host;
  }
  if (word.find_first_of(".~") != std::string_view::npos) {
    const std::string cwd = HostPathOf(GetCurrentDir());
    const std::string host = HostNameIn(cwd, word);
    if (!cwd.empty() && Exists(JoinHostPath(cwd, host))) return host;
  }
  return HostTextOf(word);
}

// Where a path starts inside a switch ("-wC:\TEMP", "-jiA:\X.INX"); npos when it has none.
std::size_t DrivePathInSwitch(std::string_view word) {
  for (std::size_t i = 1; i + 2 < word.size(); ++i) {
    const char c = word[i];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter && word[i + 1] == ':' && word[i + 2] == '\\') return i;
  }
  return std::string_view::npos;
}

std::vector<std::string> DefaultHostWords(std::string_view word) {
  if (word.size() > 1 && word.front() == '!') return {"!" + HostFileWord(word.substr(1))};  // list file
  if (!word.empty() && (word.front() == '-' || word.front() == '/')) {
    const std::size_t at = DrivePathInSwitch(word);
    if (at == std::string_view::npos) return {HostTextOf(word)};
    return {HostTextOf(word.substr(0, at)) + HostFileWord(word.substr(at))};
  }
  return {HostFileWord(word)};
}

std::vector<std::string> HostWordsFor(std::string_view programDosPath, std::string_view word, std::size_t position) {
  std::vector<std::string> words;
  if (ArgumentHook && ArgumentHook(programDosPath, word, position, words)) return words;
  return DefaultHostWords(word);
}

// A redirection target: a device, or a file created under the name given.
std::string HostTarget(std::string_view target) {
  if (const std::string device = HostDevice(target); !device.empty()) return device;
  const std::string host = HostPathOf(target);
  return host.empty() ? HostTextOf(target) : host;
}

// A DOS path word of a typed command. With wildcards in its name it stands for the files it
// matches the DOS way (8.3 names, case ignored, "*.*" for names without extension; hidden,
// system and directories left out, as DEL and COPY leave them); a pattern that matches nothing is
// passed on as the pattern, so that the command says so.
std::vector<std::string> TypedPathWords(std::string_view dosPath) {
  if (dosPath.size() >= 2 && dosPath[1] == ':' && !DriveValid(dosPath[0])) return {};  // not ours: as typed
  if (!HasWildcards(text::NamePart(dosPath))) return {HostTarget(dosPath)};
  std::vector<std::string> matches;
  FindState state;
  SearchRec found;
  for (int rc = FindFirst(dosPath, 0, state, found); rc == 0; rc = FindNext(state, found))
    matches.push_back(found.HostPath);
  if (matches.empty()) matches.push_back(HostFileWord(dosPath));
  return matches;
}

// The same for a program that searches its patterns itself: a path word with wildcards stays
// the DOS pattern, in one quoted word.
std::vector<std::string> PatternPathWords(std::string_view dosPath) {
  if (HasWildcards(text::NamePart(dosPath))) return {HostTextOf(dosPath)};
  return TypedPathWords(dosPath);
}

PathWordMapper TypedWordsMapper(bool keepPatterns) {
  return keepPatterns ? PathWordMapper(PatternPathWords) : PathWordMapper(TypedPathWords);
}

std::optional<StreamTarget> TargetOf(const std::optional<std::string>& dosTarget, bool append) {
  if (!dosTarget) return std::nullopt;
  return StreamTarget{HostTarget(*dosTarget), append};
}

// --- running ----------------------------------------------------------------------------------

// ARJ reads ARJ_SW like its command line, so its words get the same translation.
std::string ArjSwToHost(std::string_view value) {
  std::string host;
  std::size_t position = 1;
  for (const CommandToken& token : SplitCommandLine(value)) {
    if (token.Kind != TokenKind::Word) continue;
    for (const std::string& word : HostWordsFor("ARJ.EXE", token.Text, position)) {
      if (!host.empty()) host += ' ';
      host += word;
    }
    ++position;
  }
  return host;
}

bool Refuse(int dosError) {
  LastRun = LastRunInfo{};
  LastRun.DosError = dosError;
  return false;
}

bool Start(ChildSpec spec, bool throughProcessor = false) {
  spec.Environment = HostEnvironment(ArjSwToHost);
  spec.WorkingDirectory = HostPathOf(GetCurrentDir());
  LastRun = LastRunInfo{};
  LastRun.ThroughCommandProcessor = throughProcessor;
  const bool outermost = RunDepth == 0;
  spec.TakesTerminal = outermost;
  if (outermost && !spec.InProcess) spec.Answerer = ChildAnswerer;
  if (outermost && BeforeChildHook) BeforeChildHook();
  ++RunDepth;
  const ChildResult result = RunChild(spec);
  --RunDepth;
  if (outermost && AfterChildHook) AfterChildHook();
  LastRun.Started = result.Started;
  LastRun.ExitCode = result.Started ? result.ExitCode : 0;
  LastRun.DosError = result.Started ? 0 : DosErrorFromErrno(result.HostErrno);
  return result.Started;
}

void ApplyRedirections(const SimpleCommand& command, ChildSpec& spec) {
  spec.Input = TargetOf(command.Input, false);
  spec.Output = TargetOf(command.Output, command.AppendOutput);
  spec.Error = TargetOf(command.Error, command.AppendError);
}

bool StartBatch(const FoundProgram& batch, const SimpleCommand& command) {
  std::ifstream file(batch.HostPath, std::ios::binary);
  if (!file) return Refuse(kDosFileNotFound);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // %1..%9 keep the quotes of a word with blanks or operator characters, so that it stays one
  // word in the batch lines and a quoted ">" does not become a redirection there.
  std::vector<std::string> parameters{batch.DosPath};
  for (std::size_t i = 1; i < command.Words.size(); ++i) {
    const std::string& word = command.Words[i];
    parameters.push_back(word.find_first_of(" \t<>|") == std::string::npos ? word : "\"" + word + "\"");
  }
  ChildSpec spec;
  spec.Arguments = {batch.HostPath};
  ApplyRedirections(command, spec);
  spec.InProcess = [lines = SplitBatchLines(content), parameters] {
    BatchServices services;
    services.RunCommand = [](std::string_view line) {
      RunProgram(line);
      return LastRun.Started ? LastRun.ExitCode : 1;
    };
    services.Variable = [](std::string_view name) { return GetEnvVar(name); };
    services.Prompt = [] { return GetCurrentDir() + ">"; };
    return RunBatchLines(lines, parameters, services);
  };
  return Start(std::move(spec));
}

// A program found directly (a program word with a dot): started without the command processor.
bool StartFound(const FoundProgram& program, const SimpleCommand& command) {
  if (program.Kind == ProgramKind::Batch) return StartBatch(program, command);
  ChildSpec spec;
  spec.Program = program.HostPath;
  spec.Arguments = {program.HostPath};
  for (std::size_t i = 1; i < command.Words.size(); ++i)
    for (std::string& word : HostWordsFor(program.DosPath, command.Words[i], i)) spec.Arguments.push_back(std::move(word));
  ApplyRedirections(command, spec);
  return Start(std::move(spec));
}

bool StartCommandProcessor(std::vector<std::string> arguments) {
  ChildSpec spec;
  const std::vector<std::string> processor = CommandProcessor();
  spec.Program = processor.front();
  spec.Arguments = processor;
  spec.Arguments.insert(spec.Arguments.end(), arguments.begin(), arguments.end());
  return Start(std::move(spec), true);
}

// Everything that is not a program file found directly: the line is rebuilt word by word for the
// host command processor. A lone batch file runs through our interpreter instead.
bool RunThroughCommandProcessor(std::string_view line) {
  const ParsedCommandLine parsed = ParseCommandLine(SplitCommandLine(line));
  if (!parsed.Valid) return Refuse(kDosInvalidFunction);
  std::vector<FoundProgram> programs;
  for (const SimpleCommand& stage : parsed.Stages) programs.push_back(FindCommandWord(stage.Words.front(), DosPathList()));
  for (std::size_t s = 0; s < programs.size(); ++s) {
    if (programs[s].Kind != ProgramKind::Batch) continue;
    // The host shell cannot run a DOS batch file inside a pipe.
    if (parsed.Stages.size() > 1) return Refuse(kDosInvalidFunction);
    return StartBatch(programs[s], parsed.Stages[s]);
  }
  auto program = [&](std::string_view word, std::size_t stage, std::size_t) {
    const FoundProgram& found = programs[stage];
    return std::vector<std::string>{found.Kind == ProgramKind::None ? HostTextOf(word) : found.HostPath};
  };
  auto argument = [&](std::string_view word, std::size_t stage, std::size_t position) {
    return HostWordsFor(programs[stage].DosPath, word, position);
  };
  const std::string hostLine = ComposeHostCommand(parsed, program, argument, HostTarget);
  return StartCommandProcessor({"-c", hostLine});
}

bool IsCommandProcessorWord(std::string_view word) {
  const std::string comspec = FirstWord(StripLeading(GetEnvVar("COMSPEC")));
  return !comspec.empty() && text::SameText(word, comspec);
}

}  // namespace

AnsweredRuns::AnsweredRuns(OutputAnswerer answerer) : previous_(std::move(ChildAnswerer)) {
  ChildAnswerer = std::move(answerer);
}

AnsweredRuns::~AnsweredRuns() { ChildAnswerer = std::move(previous_); }

bool DetectCommandProcessor() { return false; }

int ChildExitCode() { return LastRun.Started ? LastRun.ExitCode : -1; }

std::vector<std::string> CommandProcessor() {
  const std::string comspec = StripLeading(GetEnvVar("COMSPEC"));
  std::vector<std::string> processor;
  const std::string program = FirstWord(comspec);
  std::string host;
  if (!program.empty()) host = program.front() == '/' && Exists(program) ? program : HostProgramFile(program);
  if (host.empty()) return {"/bin/sh"};
  processor.push_back(host);
  // Options written after the program in COMSPEC stay in front of the command.
  std::string rest = comspec.substr(program.size());
  for (const CommandToken& token : SplitCommandLine(rest))
    if (token.Kind == TokenKind::Word) processor.push_back(HostTextOf(token.Text));
  return processor;
}

bool RunProgram(std::string_view commandLine, bool swap, std::uint16_t swapMethod) {
  (void)swap;  // nothing to swap on Linux
  (void)swapMethod;
  const std::string line = StripLeading(commandLine);
  if (line.empty()) return StartCommandProcessor({});
  const std::string word = FirstWord(line);

  // COMSPEC named as the program (the DOS shell does so, also with an empty COMSPEC): what
  // follows "/C" is a typed command.
  std::string afterProcessor = line;
  if (IsCommandProcessorWord(word)) {
    afterProcessor = StripLeading(std::string_view(line).substr(word.size()));
    if (afterProcessor.empty()) return StartCommandProcessor({});
  }
  if (afterProcessor.size() >= 3 && afterProcessor[0] == '/' && text::UpCaseChar(afterProcessor[1]) == 'C' &&
      IsBlank(afterProcessor[2]))
    return RunUserCommand(std::string_view(afterProcessor).substr(3), swap, swapMethod);

  if (word.find('.') == std::string::npos || text::UpCaseStr(line).find(".BTM") != std::string::npos)
    return RunThroughCommandProcessor(line);
  const ParsedCommandLine parsed = ParseCommandLine(SplitCommandLine(line));
  if (!parsed.Valid) return Refuse(kDosInvalidFunction);
  if (parsed.Stages.size() > 1) return RunThroughCommandProcessor(line);  // pipes need the shell
  const std::string& program = parsed.Stages.front().Words.front();
  FoundProgram found;
  if (program.find('\\') != std::string::npos) {
    found.HostPath = HostProgramFile(program);
    if (found.HostPath.empty()) return Refuse(kDosFileNotFound);
    found.Kind = KindOfName(program);
    found.DosPath = FullDosPath(program);
  } else {
    found = FindProgramFile(program, DosPathList());
    if (found.Kind == ProgramKind::None) return RunThroughCommandProcessor(line);
  }
  return StartFound(found, parsed.Stages.front());
}

bool RunUserCommand(std::string_view commandLine, bool swap, std::uint16_t swapMethod, bool keepPatterns) {
  (void)swap;
  (void)swapMethod;
  const std::string typed = StripLeading(commandLine);
  if (typed.empty()) return StartCommandProcessor({});
  const std::string hostLine = TranslateTypedCommand(typed, TypedWordsMapper(keepPatterns), keepPatterns);
  return StartCommandProcessor({"-c", hostLine});
}

bool RunUserCommandWithData(const std::vector<CommandPiece>& pieces, bool swap, std::uint16_t swapMethod,
                            bool keepPatterns) {
  (void)swap;
  (void)swapMethod;
  const PathWordMapper mapper = TypedWordsMapper(keepPatterns);
  const HostCommandLine command =
      ComposeTypedWithData(pieces, [&](std::string_view typed) { return TranslateTypedCommand(typed, mapper, keepPatterns); });
  std::vector<std::string> arguments{"-c", command.Line, "sh"};
  arguments.insert(arguments.end(), command.Parameters.begin(), command.Parameters.end());
  return StartCommandProcessor(std::move(arguments));
}

bool RunBatchFile(std::string_view dosPath, std::string_view arguments) {
  FoundProgram batch;
  batch.HostPath = HostProgramFile(dosPath);
  if (batch.HostPath.empty()) return Refuse(kDosFileNotFound);
  batch.Kind = ProgramKind::Batch;
  batch.DosPath = FullDosPath(dosPath);
  // A stand-in program word lets the arguments (and their redirections) parse as a command line.
  const ParsedCommandLine parsed = ParseCommandLine(SplitCommandLine("X " + std::string(arguments)));
  if (!parsed.Valid || parsed.Stages.size() != 1) return Refuse(kDosInvalidFunction);
  return StartBatch(batch, parsed.Stages.front());
}

}  // namespace dos
