// The program launcher: every outside program, DOS command and batch file runs through here, as
// a real host process with the host form of the environment copy, in the current directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command_data.h"
#include "dos/host_process.h"

namespace dos {

// Bits of `SwapMethod` and of the swap request. Linux has nothing to swap; the values are kept
// because the configuration and the switches carry them.
inline constexpr std::uint16_t SwapEms = 0x0001;
inline constexpr std::uint16_t SwapXms = 0x0002;
inline constexpr std::uint16_t SwapFile = 0x0004;
inline constexpr std::uint16_t SwapXmsFirst = 0x0010;
inline constexpr std::uint16_t SwapHiddenFile = 0x0040;
inline constexpr std::uint16_t SwapUniqueFile = 0x0080;
inline constexpr std::uint16_t SwapNoExtend = 0x0100;
inline constexpr std::uint16_t SwapNoExtendOnNetwork = 0x0200;
inline constexpr std::uint16_t SwapMethodDefault = 519;  // EMS, XMS, file, network check
inline constexpr std::uint16_t SwapMethodFileOnly = 516; // /DSWAP
inline constexpr std::uint16_t SwapMethodNoEms = 518;    // /NOEMS
inline constexpr std::uint16_t SwapMethodNoXms = 517;    // /NOXMS

// The shell hands the terminal to the child and takes it back around every run that starts a
// process (not around a run that is refused). Unset hooks do nothing.
extern std::function<void()> BeforeChildHook;
extern std::function<void()> AfterChildHook;

// While one lives, the programs the launcher starts (not those started inside them) run on a
// pseudo-terminal of their own, and the answerer sees their output and may answer their questions.
class AnsweredRuns {
 public:
  explicit AnsweredRuns(OutputAnswerer answerer);
  ~AnsweredRuns();
  AnsweredRuns(const AnsweredRuns&) = delete;
  AnsweredRuns& operator=(const AnsweredRuns&) = delete;

 private:
  OutputAnswerer previous_;
};

// Translation of the words of a command line the system built, for one program. When it returns
// true it has put the host words for `word` into `hostWords`; otherwise the launcher's own rules
// apply (DOS paths and aliases to host paths, devices to host devices). ARJ's file
// patterns and switches are translated here by the archive layer. `programDosPath` is the
// DOS path found for the program word ("Z:\USR\BIN\ARJ.COM" when "ARJ" was written without
// extension, since .COM is tried first; "ARJ.EXE" for the words of ARJ_SW; empty when the
// program was not found): compare its base name.
using ArgumentTranslator = std::function<bool(std::string_view programDosPath, std::string_view word,
                                              std::size_t position, std::vector<std::string>& hostWords)>;
extern ArgumentTranslator ArgumentHook;

// How the last run went: the exit code a DOS program would read afterwards.
struct LastRunInfo {
  bool Started = false;  // a process (or the batch interpreter) ran
  int ExitCode = 0;      // its exit code; 255 when a signal ended it
  int DosError = 0;      // why nothing ran (DOS error number, 0 when it ran)
  bool ThroughCommandProcessor = false;  // the line went to the host command processor
};
extern LastRunInfo LastRun;

// 4DOS does not exist on the host: always false (the caller keeps it as `Uses4Dos`).
bool DetectCommandProcessor();

// The exit code of the last child, or -1 when the last run started nothing.
int ChildExitCode();

// Runs one command line of the system (CP437, DOS form). The program word decides: with a dot it
// is run directly (".BAT"/".BTM" through the batch interpreter) when it is found, given with a path
// or searched in the current directory and along PATH; everything else goes to the command
// processor, word by word translated and quoted so that no name in the line changes what runs.
// Redirections (<, >, >>) apply in every case. The swap arguments are accepted and have no effect.
// Returns whether something ran; the exit code is in LastRun and ChildExitCode.
bool RunProgram(std::string_view commandLine, bool swap = true, std::uint16_t swapMethod = SwapMethodDefault);

// Runs a command the user typed (DOS command, DOS shell, tool menu command) through the command
// processor as typed, only its DOS paths translated. Empty: the interactive command processor.
// `keepPatterns`: the program searches its DOS patterns itself (the package's finders and
// viewer), so a path word with wildcards reaches it as typed instead of as the files it matches.
bool RunUserCommand(std::string_view commandLine, bool swap = true, std::uint16_t swapMethod = SwapMethodDefault,
                    bool keepPatterns = false);

// Runs a typed command with values of the system in it (a tool's "%D" and "%A"): the typed pieces
// as RunUserCommand takes them, the data pieces as positional parameters of the command processor
// that the line refers to, so that they reach the program as words of their own, never as code.
bool RunUserCommandWithData(const std::vector<CommandPiece>& pieces, bool swap = true,
                            std::uint16_t swapMethod = SwapMethodDefault, bool keepPatterns = false);

// Runs a batch file (DOS path) with its arguments through the batch interpreter.
bool RunBatchFile(std::string_view dosPath, std::string_view arguments);

// The host command processor and its options: COMSPEC from the environment copy (DOS or host
// path), else /bin/sh.
std::vector<std::string> CommandProcessor();

}  // namespace dos
