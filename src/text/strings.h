// String and DOS path helpers on CP437 text. No file system access here.
// Positions are 1-based, as the callers count them.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Texts of the system hold at most this many characters; appending stops there.
inline constexpr std::size_t kMaxText = 255;

// Case mapping of code page 437: a-z and the letters üäöéçåñæ; everything else (ß too) unchanged.
char UpCaseChar(char c);
char LowCaseChar(char c);
std::string UpCaseStr(std::string_view s);
void UpCaseInPlace(std::string& s);
std::string LowCaseStr(std::string_view s);
// Equal after UpCaseChar on both sides.
bool SameText(std::string_view a, std::string_view b);

// n copies of ch (empty for n <= 0).
std::string FillString(char ch, int n);
// Append, silently stopping at kMaxText characters.
void AppendChar(std::string& s, char ch);
void AppendString(std::string& s, std::string_view tail);

// Characters from..to (1-based, inclusive); empty when from is 0, from > to, or to is beyond the end.
std::string SubString(std::string_view s, int from, int to);
// The part of s before the first ch; empty when ch does not occur.
std::string TextBefore(std::string_view s, char ch);
// Position of the last ch in s, 0 if none.
int LastPos(char ch, std::string_view s);
// Takes the leading characters of s up to (not including) the first ch, at most n of them,
// and removes them from s; a found ch stays at the front of s.
std::string SplitOff(std::string& s, char ch, int n);
// Decimal n, with a leading "0" when it has one digit.
std::string TwoDigits(long n);

// s left-aligned in n characters, filled with ch, cut to n.
std::string PadLeft(std::string_view s, int n, char ch = ' ');
// s right-aligned in n characters, filled with ch; a longer s keeps its first n characters.
std::string PadRight(std::string_view s, int n, char ch = ' ');
// s centred in n characters (an odd spare character goes right); a longer s keeps its middle n.
std::string PadCentre(std::string_view s, int n, char ch = ' ');

enum class StripMode : char { Leading = 'L', Trailing = 'R', Both = 'B', All = 'A' };
std::string Strip(std::string_view s, StripMode mode, char ch = ' ');
// Blanks and tabs removed at both ends: a line of a file the user edits, whose editor may indent
// with tabs.
std::string StripLineEnds(std::string_view s);

// Words are runs of characters other than blank and '/'.
int WordCount(std::string_view s);
// From the first character of word `first` (1-based) to the last of word first + count - 1;
// empty when there is no such word. Fewer words than asked give the text up to the last word.
std::string ExtractWords(std::string_view s, int first, int count);

std::string IntToText(long long n);
// Fixed-point text; decimals -1 gives 6 decimals with trailing zeros and then a trailing dot removed.
std::string RealToText(double x, int decimals);

// DOS paths ('\' separated, optional drive "C:"). These never cut a path.
bool EndsInSlash(std::string_view s);
// Without a trailing '\', except for a one-character s or a '\' after ':' ("\" and "C:\" stay).
std::string StripSlash(std::string_view s);
// At most 3 characters ending in ":\".
bool IsRoot(std::string_view s);
// dir without trailing '\' + '\' + name; empty dir gives name, empty name gives dir unchanged.
std::string JoinPath(std::string_view dir, std::string_view name);
// Up to the last '\' or ':'; a trailing '\' is dropped unless it follows ':' or is the leading "\".
std::string DirPart(std::string_view path);
// After the last '\' or ':'. Host names can be longer than 8.3; they are kept whole.
std::string NamePart(std::string_view path);
// NamePart up to its last dot.
std::string BaseName(std::string_view path);
// NamePart from its last dot on, dot included; empty without dot.
std::string ExtPart(std::string_view path);

}  // namespace text
