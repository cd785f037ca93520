// Values the system puts into a command the user typed (a tool's file specification and archive).
// They are data: the host command processor gets them as its positional parameters and the line
// refers to them ("${1}"), so that no name can end a quote of the typed text, start a second
// command or be expanded again, whatever the typed text around it does. Pure text work.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// One piece of such a command: text as typed (CP437), or host words (UTF-8) that go in as data.
struct CommandPiece {
  std::string Typed;
  std::vector<std::string> Data;
  bool IsData = false;
};

// What a POSIX shell has open at the end of a line.
struct ShellQuoteState {
  char Quote = 0;              // 0, '\'' or '"'
  bool EscapePending = false;  // a backslash at the end would escape the next character
  bool EndsInDollar = false;   // an unquoted or double-quoted "$" ends the line
};
ShellQuoteState QuoteStateAt(std::string_view hostLine);

// A line for `sh -c` and the positional parameters it refers to.
struct HostCommandLine {
  std::string Line;
  std::vector<std::string> Parameters;  // $1, $2, ...
};

// Appends references to `words` (as the next positional parameters) so that each reaches the
// program as one word, whatever quote the line has open at its end.
void AppendDataWords(HostCommandLine& command, const std::vector<std::string>& words);

// The host command processor's line for the pieces: typed pieces through `translateTyped` (a
// piece that starts inside an open quote is translated with that quote in front, so that it is
// taken as quoted text), data pieces through AppendDataWords.
HostCommandLine ComposeTypedWithData(const std::vector<CommandPiece>& pieces,
                                     const std::function<std::string(std::string_view)>& translateTyped);

}  // namespace dos
