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
