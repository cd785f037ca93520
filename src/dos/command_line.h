// Command lines as DOS writes them, taken apart into words and operators, and put together
// again for the host's command processor. Pure text work: no file system access here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class TokenKind {
  Word,
  Pipe,          // |
  InputFrom,     // <
  OutputTo,      // >
  AppendTo,      // >>
  ErrorTo,       // >&
  ErrorAppendTo  // >&>
};

struct CommandToken {
  TokenKind Kind = TokenKind::Word;
  std::string Text;     // the word without its quotes (CP437); empty for operators
  bool Quoted = false;  // some part of the word stood in double quotes
};

// Blanks and tabs separate words; double quotes group text (blanks and operator characters
// inside them are plain text, the quotes themselves are dropped); outside quotes < > >> >& | are
// operators even without blanks around them ("MORE< FILE", "FINDE *.BAK>OUT").
std::vector<CommandToken> SplitCommandLine(std::string_view line);

// One command of a pipeline: its words and where its standard streams go.
struct SimpleCommand {
  std::vector<std::string> Words;  // program word first
  std::optional<std::string> Input;
  std::optional<std::string> Output;
  bool AppendOutput = false;
  std::optional<std::string> Error;
  bool AppendError = false;
};

struct ParsedCommandLine {
  bool Valid = false;                 // false: a target is missing or given twice, or a stage is empty
  std::vector<SimpleCommand> Stages;  // more than one when the line has pipes
};

// Groups the tokens into pipeline stages and picks out the redirection targets.
ParsedCommandLine ParseCommandLine(const std::vector<CommandToken>& tokens);

// The word as one POSIX shell word: single-quoted, so that no character of it has a meaning.
std::string QuoteForHost(std::string_view word);

// Maps one DOS word of a command (CP437) to host words (UTF-8): word `position` of pipeline stage
// `stage` (position 0 is the program word). More than one result word is allowed (a DOS wildcard
// may need two host patterns).
using WordMapper =
    std::function<std::vector<std::string>(std::string_view word, std::size_t stage, std::size_t position)>;
// Maps a redirection target (a DOS file name) to its host path (UTF-8).
using TargetMapper = std::function<std::string(std::string_view target)>;

// The host command processor's text for a parsed line: every word and target mapped and quoted,
// the operators written as operators. `program` maps the program word of each stage.
std::string ComposeHostCommand(const ParsedCommandLine& line, const WordMapper& program,
                               const WordMapper& argument, const TargetMapper& target);

// CP437 text in UTF-8 for the host; bytes below 0x80 (tabs and other controls too) unchanged.
std::string HostTextOf(std::string_view cp437);

// True when s has a drive prefix "X:" or a backslash: a word that names a DOS path.
bool LooksLikeDosPath(std::string_view s);

// Maps a DOS path word of a typed command to its host words (UTF-8): one path, or for a word with
// wildcards the names it matches. Empty: the word is no DOS path (an unmapped drive) and stays.
using PathWordMapper = std::function<std::vector<std::string>(std::string_view dosPath)>;

// A command typed by the user, for the host command processor as typed: only the words that are
// DOS paths ("X:...", "\...", ".\...") are replaced, each recognised whole up to the first
// character that a DOS path cannot hold (so "&", "$(" and "'" in a DOS name stay part of it), and
// every host word `path` gives for it is quoted. Everything else stays, shell syntax included.
// `patterns`: a word with the wildcards * or ? ("*.ZIP") goes to `path` as well, so that the
// host shell cannot expand it.
std::string TranslateTypedCommand(std::string_view typed, const PathWordMapper& path, bool patterns = false);

}  // namespace dos
