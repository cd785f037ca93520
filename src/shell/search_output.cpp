/*
 * Turns ARJ's search listing into readable lines in one pass. Each line first has its backspaces
 * played out; the lines after a "Searching" line are then collected until the file's "Found" line
 * or the next "Searching" line, and all others go straight to the result. The collected rows are
 * held back because whether their "?" marks are DOS or Unix line ends is judged from the whole
 * file, so splitting can only start once it is complete.
 */
#include "shell/search_output.h"

namespace shell {

namespace {

constexpr std::string_view kFileStart = "Searching ";
constexpr std::string_view kFileEnd = "Found ";
constexpr std::string_view kFileEndCount = " occurrence(s) of ";
constexpr std::string_view kHitStart = "----->";

std::size_t RunLength(std::string_view s, std::size_t at) {
  std::size_t end = at;
  while (end < s.size() && s[end] == '?') ++end;
  return end - at;
}

// A single "?" of Unix text that is part of the text rather than a line end.
bool ReadsLikeQuestionMark(std::string_view s, std::size_t after) {
  if (after >= s.size()) return false;
  const char next = s[after];
  if (std::string_view(")\"'.,;:!").find(next) != std::string_view::npos) return true;
  return next == ' ' && after + 1 < s.size() && s[after + 1] != ' ' && s[after + 1] != '?';
}

bool LooksLikeDosText(const std::vector<std::string>& contexts) {
  int single = 0, longer = 0;
  for (const std::string& context : contexts) {
    for (std::size_t i = 0; i < context.size();) {
      const std::size_t run = RunLength(context, i);
      if (run == 0) {
        ++i;
        continue;
      }
      ++(run == 1 ? single : longer);
      i += run;
    }
  }
  // Three runs against three single marks still count as DOS text; with no "?" at all the answer
  // is false, which is harmless because there is nothing to split.
  return longer > 0 && longer >= single;
}

// One searched file: its hit separators and joined context texts in order.
struct FileHits {
  std::vector<std::string> Items;
  std::vector<bool> IsContext;
  bool RowContinues = false;  // the last context row filled its 78 columns

  void Add(const std::string& line) {
    if (line == kHitStart) {
      Items.push_back(line);
      IsContext.push_back(false);
      RowContinues = false;
      return;
    }
    if (RowContinues)
      Items.back() += line;
    else {
      Items.push_back(line);
      IsContext.push_back(true);
    }
    // Only a full row is joined to the next: rows of 78, 78 and 20 characters become one text of
    // 176. A hit separator ends the joining even after a full row.
    RowContinues = line.size() == kArjContextWidth;
  }

  void WriteTo(std::vector<std::string>& out) {
    std::vector<std::string> contexts;
    for (std::size_t i = 0; i < Items.size(); ++i)
      if (IsContext[i]) contexts.push_back(Items[i]);
    const bool dosText = LooksLikeDosText(contexts);
    for (std::size_t i = 0; i < Items.size(); ++i) {
      if (!IsContext[i]) {
        out.push_back(Items[i]);
        continue;
      }
      for (std::string& line : SplitContext(Items[i], dosText)) out.push_back(std::move(line));
    }
    *this = FileHits{};
  }
};

}  // namespace

// The column moves apart from the text, so a backspace erases nothing: "abc", two backspaces and
// "X" give "aXc". At column 0 a backspace has no effect.
std::string ApplyBackspaces(std::string_view line) {
  std::string shown;
  std::size_t column = 0;
  for (const char c : line) {
    if (c == '\b') {
      if (column > 0) --column;
      continue;
    }
    if (column < shown.size())
      shown[column] = c;
    else
      shown.push_back(c);
    ++column;
  }
  return shown;
}

std::vector<std::string> SplitContext(std::string_view context, bool dosText) {
  std::vector<std::string> lines;
  std::string current;
  auto endLine = [&] {
    if (!current.empty()) lines.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < context.size();) {
    const std::size_t run = RunLength(context, i);
    if (run == 0) {
      current += context[i++];
      continue;
    }
    // In Unix text "Why? Yes" keeps its mark, while "{?  return" is split, since two blanks look
    // like the indent of a new line.
    const bool textMark = run == 1 && (dosText || ReadsLikeQuestionMark(context, i + 1));
    if (textMark)
      current += '?';
    else
      endLine();
    i += run;
  }
  endLine();
  return lines;
}

std::vector<std::string> SearchResultLines(std::string_view arjOutput) {
  std::vector<std::string> out;
  FileHits hits;
  bool inFile = false;
  std::size_t start = 0;
  while (start < arjOutput.size()) {
    std::size_t end = arjOutput.find('\n', start);
    if (end == std::string_view::npos) end = arjOutput.size();
    std::string_view raw = arjOutput.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = ApplyBackspaces(raw);
    const bool fileStart = line.starts_with(kFileStart);
    const bool fileEnd = line.starts_with(kFileEnd) && line.find(kFileEndCount) != std::string::npos;
    // The collected rows must go out before this line is added, or they would land behind their
    // own "Found" line.
    if (inFile && (fileStart || fileEnd)) {
      hits.WriteTo(out);
      inFile = false;
    }
    if (inFile) {
      hits.Add(line);
      continue;
    }
    out.push_back(line);
    inFile = fileStart;
  }
  // Output that breaks off inside a file has no closing line, so its rows are written here;
  // otherwise this adds nothing.
  hits.WriteTo(out);
  return out;
}

}  // namespace shell
