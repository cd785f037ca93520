/*
 * Builds a shell line in which typed text stands as text and data stands as numbered references.
 * ComposeTypedWithData takes the pieces in order, and before each non-empty one QuoteStateAt scans
 * the whole line built so far. The quote found open there decides how AppendDataWords quotes its
 * references, or how the next typed piece is handed on for translation.
 */
#include "dos/command_data.h"

namespace dos {

ShellQuoteState QuoteStateAt(std::string_view line) {
  ShellQuoteState state;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    state.EndsInDollar = false;
    if (state.Quote == '\'') {
      if (c == '\'') state.Quote = 0;
      continue;
    }
    if (c == '\\') {
      if (i + 1 == line.size()) state.EscapePending = true;
      ++i;  // the escaped character has no meaning
      continue;
    }
    if (c == '$') state.EndsInDollar = true;
    if (state.Quote == '"') {
      if (c == '"') state.Quote = 0;
    } else if (c == '\'' || c == '"') {
      state.Quote = c;
    }
  }
  return state;
}

void AppendDataWords(HostCommandLine& command, const std::vector<std::string>& words) {
  if (words.empty()) return;
  const ShellQuoteState state = QuoteStateAt(command.Line);
  std::string& line = command.Line;
  if (state.EscapePending) line += '\\';  // the typed backslash stands for itself
  if (state.EndsInDollar) line += "\"\"";  // "$" then "${1}" would read as "$$"
  std::string references;
  for (const std::string& word : words) {
    command.Parameters.push_back(word);
    // Inside double quotes the typed quote is closed and reopened around the blank, so two
    // references stay two words.
    if (!references.empty()) references += state.Quote == '"' ? "\" \"" : " ";
    const std::string reference = "${" + std::to_string(command.Parameters.size()) + "}";
    // Inside double quotes the reference is expanded once and never split; elsewhere it gets its own.
    references += state.Quote == '"' ? reference : "\"" + reference + "\"";
  }
  // Single quotes would keep "${1}" literal, so the typed quote is closed before the references
  // and reopened after them.
  if (state.Quote == '\'')
    line += "'" + references + "'";
  else
    line += references;
}

HostCommandLine ComposeTypedWithData(const std::vector<CommandPiece>& pieces,
                                     const std::function<std::string(std::string_view)>& translateTyped) {
  HostCommandLine command;
  for (const CommandPiece& piece : pieces) {
    if (piece.IsData) {
      AppendDataWords(command, piece.Data);
      continue;
    }
    const char open = QuoteStateAt(command.Line).Quote;
    if (open == 0) {
      command.Line += translateTyped(piece.Typed);
      continue;
    }
    std::string host = translateTyped(std::string(1, open) + piece.Typed);
    // The quote put in front is in the line already; a second one would close the text it should
    // continue.
    if (!host.empty() && host.front() == open) host.erase(0, 1);
    command.Line += host;
  }
  return command;
}

}  // namespace dos
