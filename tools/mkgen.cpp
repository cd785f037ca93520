// Build-time generator for the package's CP437 data files.
//
//   mkgen pages OUT.GEN PAGE.txt...   screen-page file: one 4000-byte page per source
//   mkgen text IN OUT [--crlf]        UTF-8 text to CP437, optionally with CR LF line ends
//
// A page source is UTF-8. Lines before "@text" are directives (and "#" comments):
//   @colour FG BG                     attribute of every cell (default 7 0)
//   @paint COL1 ROW1 COL2 ROW2 FG BG  attribute of a rectangle, applied in order
// After "@text" come up to 25 screen rows of at most 80 characters; shorter rows and missing
// rows are blank.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

// 80 * 25 = 2000 cells of two bytes each make the 4000 bytes of a page.
constexpr int kCols = 80;
constexpr int kRows = 25;

// Both arrays run row by row from the top left and share one index per cell; MakePages interleaves
// them when it writes.
struct Page {
  std::array<unsigned char, kCols * kRows> chars;
  std::array<unsigned char, kCols * kRows> attrs;
};

// Returns false so that a bool function can report and leave in one statement. The int functions
// add ", 1" after the call, because false would become exit code 0, which means success.
bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "mkgen: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// Sets out only when the file could be opened. An empty file counts as read and gives an empty
// string.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open");
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Accepts LF and CR LF alike by dropping one CR at the end of a line. A line end at the end of the
// text adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Background in the high four bits, foreground in the low four: Attr(15, 1) is 0x1F. Larger
// numbers aren't refused but lose their upper bits, so 16 becomes 0.
unsigned char Attr(int fg, int bg) { return static_cast<unsigned char>((bg & 0x0F) * 16 + (fg & 0x0F)); }

bool ParsePage(const std::string& path, Page& page) {
  std::string source;
  if (!ReadFile(path, source)) return false;
  const std::vector<std::string> lines = SplitLines(source);
  page.chars.fill(' ');
  page.attrs.fill(Attr(7, 0));

  std::size_t i = 0;
  // The line must be exactly "@text"; with a blank after it, it falls through to the unknown
  // directives and fails.
  for (; i < lines.size() && lines[i] != "@text"; ++i) {
    const std::string where = path + ":" + std::to_string(i + 1);
    std::istringstream words(lines[i]);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    if (word == "@colour") {
      int fg = 0, bg = 0;
      if (!(words >> fg >> bg)) return Fail(where, "@colour needs FG BG");
      // Fills the whole page, so it also wipes out every @paint above it.
      page.attrs.fill(Attr(fg, bg));
    } else if (word == "@paint") {
      int c1 = 0, r1 = 0, c2 = 0, r2 = 0, fg = 0, bg = 0;
      if (!(words >> c1 >> r1 >> c2 >> r2 >> fg >> bg)) return Fail(where, "@paint needs COL1 ROW1 COL2 ROW2 FG BG");
      // Keeps the cell index below within 0 to 1999: column 80, row 25 gives 24 * 80 + 79 = 1999.
      if (c1 < 1 || r1 < 1 || c2 > kCols || r2 > kRows || c1 > c2 || r1 > r2) return Fail(where, "rectangle off the screen");
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) page.attrs[static_cast<std::size_t>((r - 1) * kCols + c - 1)] = Attr(fg, bg);
    } else {
      return Fail(where, "unknown directive " + word);
    }
  }
  // The loop above also ends when the lines run out, and only then is i equal to their number.
  if (i == lines.size()) return Fail(path, "no @text line");
  ++i;
  for (int row = 0; i < lines.size(); ++i, ++row) {
    const std::string where = path + ":" + std::to_string(i + 1);
    // Even an empty 26th line is refused.
    if (row == kRows) return Fail(where, "more than 25 screen rows");
    std::string cp437;
    if (!text::Utf8ToCp437Exact(lines[i], cp437)) return Fail(where, "character without a CP437 form");
    // Measured after the conversion, when one byte is one column; "ö" is two bytes in the source
    // but takes one place.
    if (cp437.size() > kCols) return Fail(where, "row longer than 80 columns");
    for (std::size_t c = 0; c < cp437.size(); ++c)
      page.chars[static_cast<std::size_t>(row * kCols) + c] = static_cast<unsigned char>(cp437[c]);
  }
  return true;
}

// Every source is parsed before the output is opened, so an error in one of them leaves an
// existing file untouched. Pages follow in argument order, and with no sources the file is empty.
int MakePages(int argc, char** argv) {
  std::string bytes;
  for (int a = 3; a < argc; ++a) {
    Page page{};
    if (!ParsePage(argv[a], page)) return 1;
    for (std::size_t c = 0; c < page.chars.size(); ++c) {
      // Character first, then attribute, as in PC text-mode screen memory.
      bytes.push_back(static_cast<char>(page.chars[c]));
      bytes.push_back(static_cast<char>(page.attrs[c]));
    }
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  // Writing to a stream that failed to open fails too, so this one test covers both.
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return Fail(argv[2], "cannot write"), 1;
  return 0;
}

// Every line gets the chosen line end, whatever the source used, including a last line that had
// none. As with pages, nothing is written unless all lines convert.
int ConvertText(const std::string& in, const std::string& outPath, bool crlf) {
  std::string source;
  if (!ReadFile(in, source)) return 1;
  std::string bytes;
  const std::vector<std::string> lines = SplitLines(source);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string cp437;
    if (!text::Utf8ToCp437Exact(lines[i], cp437)) return Fail(in + ":" + std::to_string(i + 1), "character without a CP437 form"), 1;
    bytes += cp437;
    bytes += crlf ? "\r\n" : "\n";
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return Fail(outPath, "cannot write"), 1;
  return 0;
}

}  // namespace

// Exits with 2 for a wrong command line and 1 when a file can't be read, converted or written. The
// argument counts are checked before argv[2] and argv[3] are used.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pages" && argc >= 3) return MakePages(argc, argv);
  if (mode == "text" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "--crlf")))
    return ConvertText(argv[2], argv[3], argc == 5);
  std::fprintf(stderr, "usage: mkgen pages OUT.GEN PAGE.txt...\n       mkgen text IN OUT [--crlf]\n");
  return 2;
}
