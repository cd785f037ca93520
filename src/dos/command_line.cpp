/*
 * Turns typed DOS command text into text for the host's shell, by two routes. One splits the line
 * into tokens, groups them into pipe stages with their redirections, and composes a new command in
 * which each word is mapped and quoted. The other, TranslateTypedCommand, keeps the typed shell
 * syntax and replaces just the words that are DOS paths or, on request, wildcard patterns. Both
 * leave the mapping to the caller's functions and put its results through QuoteForHost.
 */
#include "dos/command_line.h"

#include "text/cp437.h"

namespace dos {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the operator at line[i], 0 when there is none.
std::size_t OperatorAt(std::string_view line, std::size_t i, TokenKind& kind) {
  const char c = line[i];
  auto next = [&](std::size_t k) { return i + k < line.size() ? line[i + k] : '\0'; };
  if (c == '|') { kind = TokenKind::Pipe; return 1; }
  if (c == '<') { kind = TokenKind::InputFrom; return 1; }
  if (c != '>') return 0;
  // The longer operators are tried first; taking ">" at once would leave the rest of ">>" or ">&>"
  // to be read as further tokens.
  if (next(1) == '>') { kind = TokenKind::AppendTo; return 2; }
  if (next(1) == '&') {
    if (next(2) == '>') { kind = TokenKind::ErrorAppendTo; return 3; }
    kind = TokenKind::ErrorTo;
    return 2;
  }
  kind = TokenKind::OutputTo;
  return 1;
}

}  // namespace

// Quoted and plain parts that touch form one word: A"B C"D gives AB CD. Blanks and operators
// inside quotes are plain text. Operators need no blanks around them, so A>B gives three tokens.
std::vector<CommandToken> SplitCommandLine(std::string_view line) {
  std::vector<CommandToken> tokens;
  CommandToken word;
  bool inWord = false;
  auto endWord = [&] {
    if (inWord) tokens.push_back(word);
    word = CommandToken{};
    inWord = false;
  };
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '"') {
      // Set even for "", so that an empty quoted argument still becomes a word.
      inWord = true;
      word.Quoted = true;
      const std::size_t close = line.find('"', i + 1);
      // An unclosed quote runs to the end of the line.
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      word.Text.append(line.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? line.size() : close + 1;
      continue;
    }
    if (IsBlank(c)) {
      endWord();
      ++i;
      continue;
    }
    TokenKind kind = TokenKind::Word;
    if (const std::size_t length = OperatorAt(line, i, kind)) {
      endWord();
      tokens.push_back(CommandToken{kind, {}, false});
      i += length;
      continue;
    }
    inWord = true;
    word.Text.push_back(c);
    ++i;
  }
  endWord();
  return tokens;
}

// Valid is set only at the very end, so an early return can leave stages partly filled. Refused
// are a pipe without a command on either side, a redirection without a name, and a second
// redirection of the same stream in one stage.
ParsedCommandLine ParseCommandLine(const std::vector<CommandToken>& tokens) {
  ParsedCommandLine parsed;
  parsed.Stages.emplace_back();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const CommandToken& token = tokens[i];
    // Fetched anew for each token, since emplace_back below can move the stages.
    SimpleCommand& stage = parsed.Stages.back();
    if (token.Kind == TokenKind::Word) {
      stage.Words.push_back(token.Text);
      continue;
    }
    if (token.Kind == TokenKind::Pipe) {
      if (stage.Words.empty()) return parsed;
      parsed.Stages.emplace_back();
      continue;
    }
    if (i + 1 >= tokens.size() || tokens[i + 1].Kind != TokenKind::Word) return parsed;
    // Steps over the name, so that it does not become an argument as well.
    const std::string& name = tokens[++i].Text;
    std::optional<std::string>* slot = &stage.Input;
    if (token.Kind == TokenKind::OutputTo || token.Kind == TokenKind::AppendTo) slot = &stage.Output;
    if (token.Kind == TokenKind::ErrorTo || token.Kind == TokenKind::ErrorAppendTo) slot = &stage.Error;
    if (slot->has_value()) return parsed;
    *slot = name;
    if (token.Kind == TokenKind::AppendTo) stage.AppendOutput = true;
    if (token.Kind == TokenKind::ErrorAppendTo) stage.AppendError = true;
  }
  if (parsed.Stages.back().Words.empty()) return parsed;
  parsed.Valid = true;
  return parsed;
}

// Single quotes stop every expansion by the shell. A quote in the word closes the text, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. An empty word gives '', which still
// counts as an argument.
std::string QuoteForHost(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

std::string ComposeHostCommand(const ParsedCommandLine& line, const WordMapper& program,
                               const WordMapper& argument, const TargetMapper& target) {
  std::string text;
  auto add = [&](std::string_view piece) {
    if (!text.empty()) text += ' ';
    text += piece;
  };
  for (std::size_t s = 0; s < line.Stages.size(); ++s) {
    const SimpleCommand& stage = line.Stages[s];
    if (s > 0) add("|");
    for (std::size_t w = 0; w < stage.Words.size(); ++w) {
      // A mapper may return several host words or none; each is quoted on its own, so a blank in a
      // name cannot split it.
      const auto words = w == 0 ? program(stage.Words[w], s, w) : argument(stage.Words[w], s, w);
      for (const std::string& hostWord : words) add(QuoteForHost(hostWord));
    }
    if (stage.Input) { add("<"); add(QuoteForHost(target(*stage.Input))); }
    if (stage.Output) { add(stage.AppendOutput ? ">>" : ">"); add(QuoteForHost(target(*stage.Output))); }
    if (stage.Error) { add(stage.AppendError ? "2>>" : "2>"); add(QuoteForHost(target(*stage.Error))); }
  }
  return text;
}

std::string HostTextOf(std::string_view cp437) {
  std::string text;
  for (char c : cp437) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass the
    // test below and go out unconverted.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      text += c;
    else
      text::AppendUtf8(text, text::Cp437Glyph[byte]);
  }
  return text;
}

bool LooksLikeDosPath(std::string_view s) {
  if (s.size() >= 2 && IsLetter(s[0]) && s[1] == ':') return true;
  return s.find('\\') != std::string_view::npos;
}

namespace {

// A typed word counts as a DOS path only in the plain forms "X:...", "\..." and ".\...", so that
// backslashes of host shell syntax ("a\.b", "\$HOME") stay as typed.
bool StartsDosPath(std::string_view s) {
  if (s.size() >= 2 && IsLetter(s[0]) && s[1] == ':') return true;
  if (!s.empty() && s[0] == '\\') return s.size() == 1 || s[1] != '$';
  return s.starts_with(".\\") || s.starts_with("..\\");
}

// Characters of a DOS path word: those of DOS names (& ' ( ) $ among them), the path characters
// and the wildcards. Anything else (blanks, quotes, ; < > | and the like) ends the word.
bool InDosPathWord(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80 || IsLetter(c) || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~\\:.*?").find(c) != std::string_view::npos;
}

bool IsHostShellSpecial(char c) {
  return IsBlank(c) || c == '<' || c == '>' || c == '|' || c == ';' || c == '&' || c == '(' || c == ')';
}

}  // namespace

std::string TranslateTypedCommand(std::string_view typed, const PathWordMapper& path, bool patterns) {
  std::string out;
  std::size_t i = 0;
  while (i < typed.size()) {
    const char c = typed[i];
    // Paths are looked for only at the start of a word, so the backslash in a\b is left alone.
    const bool startsWord = i == 0 || IsHostShellSpecial(typed[i - 1]);
    std::size_t wordEnd = i;
    if (startsWord)
      while (wordEnd < typed.size() && InDosPathWord(typed[wordEnd])) ++wordEnd;
    const std::string_view word = typed.substr(i, wordEnd - i);
    const bool pattern = patterns && word.find_first_of("*?") != std::string_view::npos;
    // Each start that StartsDosPath accepts is also a character of InDosPathWord, so the word is
    // not empty here and the loop moves on.
    if (startsWord && (StartsDosPath(typed.substr(i)) || pattern)) {
      // A DOS path is one word up to its end, whatever shell syntax its characters would be.
      const std::vector<std::string> hostWords = path(word);
      if (hostWords.empty()) {
        out += HostTextOf(word);  // no DOS path after all (an unmapped drive): as typed
      } else {
        for (std::size_t w = 0; w < hostWords.size(); ++w) out += (w > 0 ? " " : "") + QuoteForHost(hostWords[w]);
      }
      i = wordEnd;
      continue;
    }
    if (c == '\'' || c == '"') {
      // Quoted text is the user's own shell syntax; copy it unchanged.
      const std::size_t close = typed.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? typed.size() : close + 1;
      out += HostTextOf(typed.substr(i, end - i));
      i = end;
      continue;
    }
    std::size_t end = i + 1;
    // A special character is copied alone, so that the next one can start a word; other text is
    // copied up to the next special character or quote.
    if (!IsHostShellSpecial(c))
      while (end < typed.size() && !IsHostShellSpecial(typed[end]) && typed[end] != '\'' && typed[end] != '"') ++end;
    out += HostTextOf(typed.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace dos
