#include "text/cp437.h"

#include <gtest/gtest.h>

using namespace text::literals;

TEST(Cp437, LiteralsConvertAtCompileTime) {
  constexpr std::string_view text = "Bitte Taste drücken..."_dos;
  static_assert(text.size() == 22);
  EXPECT_EQ(text[14], '\x81');
  EXPECT_EQ("■■■ ÄÖÜß"_dos, std::string_view("\xFE\xFE\xFE \x8E\x99\x9A\xE1"));
}

TEST(Cp437, RoundTripsEveryPrintableByte) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string back;
    EXPECT_TRUE(text::Utf8ToCp437Exact(text::Cp437ToUtf8(one), back)) << b;
    EXPECT_EQ(back, one) << b;
  }
}

TEST(Cp437, ShowsControlBytesAsGlyphs) {
  EXPECT_EQ(text::Cp437ToUtf8("\x10\x11\x7F"), "►◄⌂");
}

TEST(Cp437, ReportsCharactersWithoutCp437Form) {
  std::string out;
  EXPECT_FALSE(text::Utf8ToCp437Exact("日本", out));
  EXPECT_EQ(text::Utf8ToCp437("a€b\xFF"), "a?b?");
}

// A settings file saved by a Linux editor in UTF-8 reads as the same text; a CP437 file (as the
// system writes it) stays byte for byte.
TEST(Cp437, TextFilesInUtf8AreConverted) {
  const struct {
    std::string_view bytes;
    std::string expect;
  } cases[] = {
      {"STQUELL=C:\\\xC3\x9C" "BUNG\r\n", "STQUELL=C:\\\x9A" "BUNG\r\n"},   // UTF-8 Ü
      {"\xEF\xBB\xBF'\\ \xC3\x9C" "ber'\n", "'\\ \x9A" "ber'\n"},            // with a byte-order mark
      {"EDITOR=C:\\\x9A" "BUNG\r\n", "EDITOR=C:\\\x9A" "BUNG\r\n"},          // CP437 Ü
      {"\xC4\xC4\xC4 f\x81r\r\n", "\xC4\xC4\xC4 f\x81r\r\n"},                // frame line, ü
      {"\xC1\x81", "\xC1\x81"},                                              // overlong 'A'
      {"\xE1\x81\x84", "\xE1\x81\x84"},                                      // ßüä, valid UTF-8 of U+1044
      {"a\xE2\x82\xAC" "b", "a\xE2\x82\xAC" "b"},                            // € has no CP437 form
      {"plain\r\n", "plain\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::TextFileToCp437(c.bytes), c.expect) << c.bytes;
}
