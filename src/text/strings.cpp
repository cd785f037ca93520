/*
 * Works on CP437 bytes, one byte per character, and returns new strings except where a function
 * edits its argument in place. Case mapping runs through two tables computed at compile time,
 * which the comparison shares. Counts and positions arrive as signed ints and are checked before
 * they turn into unsigned sizes. The path functions cut at the last '\\' or ':', and the base name
 * and extension are taken from NamePart, so a dot in a directory name does not count.
 */
#include "text/strings.h"

#include <array>
#include <cstdio>

namespace text {

namespace {

// Lower and upper forms of the CP437 letters outside ASCII.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kCasePairs = {{
    {0x81, 0x9A},  // ü Ü
    {0x84, 0x8E},  // ä Ä
    {0x94, 0x99},  // ö Ö
    {0x82, 0x90},  // é É
    {0x87, 0x80},  // ç Ç
    {0x86, 0x8F},  // å Å
    {0xA4, 0xA5},  // ñ Ñ
    {0x91, 0x92},  // æ Æ
}};

// Starts as the identity, so a byte without a case partner maps to itself. The pairs are then
// entered in one direction only: for upper, 0x81 gives 0x9A; for lower, 0x9A gives 0x81.
constexpr std::array<unsigned char, 256> MakeTable(bool upper) {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) {
    if (upper)
      t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
    else
      t[static_cast<std::size_t>(c - 'a' + 'A')] = static_cast<unsigned char>(c);
  }
  for (const auto& [lower, up] : kCasePairs) {
    if (upper)
      t[lower] = up;
    else
      t[up] = lower;
  }
  return t;
}

constexpr auto kUpper = MakeTable(true);
constexpr auto kLower = MakeTable(false);

bool IsWordSeparator(char c) { return c == ' ' || c == '/'; }

}  // namespace

// The cast matters where char is signed: ü (0x81) would otherwise be a negative index.
char UpCaseChar(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

char LowCaseChar(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

std::string UpCaseStr(std::string_view s) {
  std::string out(s);
  UpCaseInPlace(out);
  return out;
}

void UpCaseInPlace(std::string& s) {
  for (char& c : s) c = UpCaseChar(c);
}

std::string LowCaseStr(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowCaseChar(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Also keeps b[i] in range in the loop below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCaseChar(a[i]) != UpCaseChar(b[i])) return false;
  return true;
}

std::string FillString(char ch, int n) {
  // A negative n would become a huge size in the cast.
  if (n <= 0) return {};
  return std::string(static_cast<std::size_t>(n), ch);
}

void AppendChar(std::string& s, char ch) {
  if (s.size() < kMaxText) s.push_back(ch);
}

void AppendString(std::string& s, std::string_view tail) {
  // Without this return the subtraction below would wrap for a text already longer than the limit.
  // With 250 characters in s, at most 5 more are taken.
  if (s.size() >= kMaxText) return;
  s.append(tail.substr(0, kMaxText - s.size()));
}

// SubString("ARCHIVE", 2, 4) starts at index 1, takes 3 characters and gives "RCH". A range past
// the end is refused as a whole, not shortened.
std::string SubString(std::string_view s, int from, int to) {
  if (from <= 0 || from > to || static_cast<std::size_t>(to) > s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

// An empty result can also mean that ch is the first character.
std::string TextBefore(std::string_view s, char ch) {
  const auto pos = s.find(ch);
  if (pos == std::string_view::npos) return {};
  return std::string(s.substr(0, pos));
}

int LastPos(char ch, std::string_view s) {
  const auto pos = s.rfind(ch);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

// With "AB;CD", ';' and n = 10 the result is "AB" and s becomes ";CD". The caller must remove the
// ';' itself, or the next call returns an empty text and makes no progress. With n = 1 the result
// is "A" and s is "B;CD".
std::string SplitOff(std::string& s, char ch, int n) {
  if (n <= 0) return {};
  std::size_t take = s.find(ch);
  if (take == std::string::npos) take = s.size();
  if (take > static_cast<std::size_t>(n)) take = static_cast<std::size_t>(n);
  std::string head = s.substr(0, take);
  s.erase(0, take);
  return head;
}

std::string TwoDigits(long n) {
  std::string text = std::to_string(n);
  // 7 becomes "07"; 123 and -5 stay as they are.
  if (n >= 0 && text.size() == 1) text.insert(0, "0");
  return text;
}

std::string PadLeft(std::string_view s, int n, char ch) {
  if (n <= 0) return {};
  const auto width = static_cast<std::size_t>(n);
  // Cutting first keeps out.size() within width, so the subtraction in the next step cannot wrap.
  std::string out(s.substr(0, width));
  out.append(width - out.size(), ch);
  return out;
}

std::string PadRight(std::string_view s, int n, char ch) {
  if (n <= 0) return {};
  const auto width = static_cast<std::size_t>(n);
  if (s.size() >= width) return std::string(s.substr(0, width));
  return std::string(width - s.size(), ch) + std::string(s);
}

// Five characters in a width of 8 leave 3 spare: 1 goes left, 2 go right. Seven characters in a
// width of 4 are cut from index 1.
std::string PadCentre(std::string_view s, int n, char ch) {
  if (n <= 0) return {};
  const auto width = static_cast<std::size_t>(n);
  if (s.size() >= width) return std::string(s.substr((s.size() - width) / 2, width));
  const std::size_t spare = width - s.size();
  const std::size_t left = spare / 2;
  return std::string(left, ch) + std::string(s) + std::string(spare - left, ch);
}

std::string Strip(std::string_view s, StripMode mode, char ch) {
  if (mode == StripMode::All) {
    std::string out;
    for (char c : s)
      if (c != ch) out.push_back(c);
    return out;
  }
  // The two ends move towards each other and stop when they meet, so a text made only of ch gives
  // an empty result.
  std::size_t begin = 0;
  std::size_t end = s.size();
  if (mode == StripMode::Leading || mode == StripMode::Both)
    while (begin < end && s[begin] == ch) ++begin;
  if (mode == StripMode::Trailing || mode == StripMode::Both)
    while (end > begin && s[end - 1] == ch) --end;
  return std::string(s.substr(begin, end - begin));
}

std::string StripLineEnds(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

int WordCount(std::string_view s) {
  int count = 0;
  bool inWord = false;
  for (char c : s) {
    const bool sep = IsWordSeparator(c);
    // A word is counted at its first character, so runs of separators add nothing: "A B//C" has 3
    // words.
    if (!sep && !inWord) ++count;
    inWord = !sep;
  }
  return count;
}

// The separators between the chosen words are kept: words 2 and 2 more counted from "COPY A/B C"
// as first = 2, count = 2 give "A/B".
std::string ExtractWords(std::string_view s, int first, int count) {
  if (first < 1 || count < 1) return {};
  const int last = first + count - 1;
  int word = 0;
  bool inWord = false;
  std::size_t begin = std::string_view::npos;
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool sep = IsWordSeparator(s[i]);
    if (!sep && !inWord) {
      ++word;
      if (word == first) begin = i;
    }
    // The end follows the last word character within the range, so separators behind it are left
    // out and a text with too few words ends at its last word.
    if (!sep && word >= first && word <= last) end = i + 1;
    inWord = !sep;
  }
  if (begin == std::string_view::npos) return {};
  return std::string(s.substr(begin, end - begin));
}

std::string IntToText(long long n) { return std::to_string(n); }

std::string RealToText(double x, int decimals) {
  const int digits = decimals < 0 ? 6 : decimals;
  // The largest double has 309 digits before the point, so it fits with the default 6 decimals;
  // snprintf cuts anything longer.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, x);
  std::string text = buffer;
  // Zeros are dropped only behind a decimal point: 2.500000 becomes "2.5" and 3.000000 becomes
  // "3".
  if (decimals < 0 && text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is stripped to "-0".
  if (text == "-0") text = "0";
  return text;
}

bool EndsInSlash(std::string_view s) { return !s.empty() && s.back() == '\\'; }

std::string StripSlash(std::string_view s) {
  // Removes one backslash at most. The size test comes first because the character before the last
  // is read.
  if (s.size() > 1 && s.back() == '\\' && s[s.size() - 2] != ':') s.remove_suffix(1);
  return std::string(s);
}

// The lower bound must be tested before substr, whose start would wrap for a shorter text.
bool IsRoot(std::string_view s) { return s.size() <= 3 && s.size() >= 2 && s.substr(s.size() - 2) == ":\\"; }

// Stripping the backslashes first gives one separator for roots as well: "C:\\" and "X" make
// "C:\\X", "\\" and "X" make "\\X".
std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (name.empty()) return std::string(dir);
  while (!dir.empty() && dir.back() == '\\') dir.remove_suffix(1);
  std::string out(dir);
  out.push_back('\\');
  out.append(name);
  return out;
}

// "C:\\A\\F" gives "C:\\A", "C:\\F" gives "C:\\", and "C:F" gives "C:". A path without a separator
// gives an empty text.
std::string DirPart(std::string_view path) {
  const auto pos = path.find_last_of("\\:");
  if (pos == std::string_view::npos) return {};
  if (path[pos] == ':') return std::string(path.substr(0, pos + 1));
  if (pos == 0 || path[pos - 1] == ':') return std::string(path.substr(0, pos + 1));
  return std::string(path.substr(0, pos));
}

// Empty for a path that ends in a separator.
std::string NamePart(std::string_view path) {
  const auto pos = path.find_last_of("\\:");
  if (pos == std::string_view::npos) return std::string(path);
  return std::string(path.substr(pos + 1));
}

// "A.TAR.GZ" gives "A.TAR", and ".CFG" gives an empty text. Followed by ExtPart of the same path
// it makes up NamePart again.
std::string BaseName(std::string_view path) {
  const std::string name = NamePart(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ExtPart(std::string_view path) {
  const std::string name = NamePart(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace text
