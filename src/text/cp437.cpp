/*
 * Converts text between CP437 bytes and UTF-8, one character at a time, with the Unicode code
 * point as the step in between. DecodeUtf8 reads a sequence, Cp437FromCodePoint looks up its byte,
 * and AppendUtf8 writes the opposite direction from the glyph table. The converters to CP437
 * differ in how they treat a character without a byte: one puts in a substitute, one also reports
 * it, and one gives the whole input back unchanged.
 */
#include "text/cp437.h"

namespace text {

const std::array<char32_t, 256> Cp437Glyph = detail::kGlyphs;

namespace {
// Reverse table for the code points above ASCII, built once.
struct ReverseTable {
  std::array<std::pair<char32_t, unsigned char>, 256> entries{};
  std::size_t count = 0;
  ReverseTable() {
    // Byte 0 is left out because its glyph is the blank, which belongs to 0x20.
    for (int i = 0x7F; i < 256; ++i) entries[count++] = {detail::kGlyphs[static_cast<std::size_t>(i)], static_cast<unsigned char>(i)};
    for (int i = 1; i < 0x20; ++i) entries[count++] = {detail::kGlyphs[static_cast<std::size_t>(i)], static_cast<unsigned char>(i)};
  }
  int Find(char32_t cp) const {
    for (std::size_t i = 0; i < count; ++i)
      if (entries[i].first == cp) return entries[i].second;
    return -1;
  }
};
// Built on the first call, so a conversion during static initialisation of another unit finds it
// filled.
const ReverseTable& Reverse() {
  static const ReverseTable table;
  return table;
}
}  // namespace

// Control codes come back as themselves, so U+0000 gives 0, which the converters below treat as no
// character. U+007F gives -1, because byte 0x7F stands for U+2302.
int Cp437FromCodePoint(char32_t cp) {
  if (cp < 0x7F) return static_cast<int>(cp);
  return Reverse().Find(cp);
}

// U+00FC, for example, becomes 0xC3 0xBC: the upper bits 3 go into the lead byte, the lower six
// bits 0x3C into the next.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (char ch : cp437) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Control bytes go through the glyph table too: a line feed (0x0A) comes out as U+25D9, not as
    // a line end.
    if (c >= 0x20 && c < 0x7F)
      out += ch;
    else
      AppendUtf8(out, Cp437Glyph[c]);
  }
  return out;
}

// Needs pos < s.size(). The lead byte is consumed even when malformed, so loops over a text always
// advance.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  unsigned char c = static_cast<unsigned char>(s[pos++]);
  if (c < 0x80) return c;
  int extra;
  char32_t cp;
  if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed and starts the next sequence: 0xC3 0x41 gives U+FFFD,
    // then 'A'.
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return cp;
}

bool Utf8ToCp437Exact(std::string_view utf8, std::string& out) {
  out.clear();
  std::size_t pos = 0;
  bool exact = true;
  while (pos < utf8.size()) {
    char32_t cp = DecodeUtf8(utf8, pos);
    int b = (cp == 0xFFFD) ? -1 : Cp437FromCodePoint(cp);
    if (b < 0 || b == 0) { exact = false; out += '?'; }
    else out += static_cast<char>(b);
  }
  return exact;
}

std::string TextFileToCp437(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  bool wide = bytes.starts_with("\xEF\xBB\xBF");  // an editor's byte-order mark is dropped
  std::size_t pos = wide ? 3 : 0;
  while (pos < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[pos]);
    if (byte < 0x80) {  // line ends and other control bytes stay as they are
      out += bytes[pos++];
      continue;
    }
    wide = true;
    const char32_t cp = DecodeUtf8(bytes, pos);
    // An overlong form of a plain character is no editor's UTF-8: the file is CP437.
    const int b = cp == 0xFFFD || cp < 0x80 ? -1 : Cp437FromCodePoint(cp);
    // One failure rejects the whole conversion. A lone 0x81 (ü in CP437) cannot start a UTF-8
    // sequence, so such a file is returned untouched.
    if (b <= 0) return std::string(bytes);
    out += static_cast<char>(b);
  }
  return wide ? out : std::string(bytes);
}

std::string Utf8ToCp437(std::string_view utf8, char unknown) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = DecodeUtf8(utf8, pos);
    int b = (cp == 0xFFFD) ? -1 : Cp437FromCodePoint(cp);
    out += (b <= 0) ? unknown : static_cast<char>(b);
  }
  return out;
}

}  // namespace text
