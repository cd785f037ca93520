// The forms in which the code uses "..."_dos literals. Besides running here, this file is compiled
// by clang (text_literal_forms_clang), which once crashed on a temporary made from such a literal.
#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

using namespace text::literals;

namespace {

std::string Joined(unsigned long low, unsigned long high) {
  const std::string message = std::string(" zwischen "_dos) + std::to_string(low) + " und " + std::to_string(high) +
                              std::string(" liegen"_dos);
  return message;
}

TEST(DosLiteralForms, ConvertInEveryForm) {
  std::string direct("Größe"_dos);
  EXPECT_EQ(direct, "Gr\x94\xE1" "e");
  EXPECT_EQ(std::string("drücken"_dos) + '\x01', "dr\x81" "cken\x01");
  EXPECT_EQ(Joined(1, 9), " zwischen 1 und 9 liegen");
  constexpr text::DosText box = "■"_dos;
  static_assert(box.size() == 1 && box[0] == '\xFE');
  EXPECT_EQ("Ä"_dos + std::string("x"), "\x8Ex");
}

}  // namespace
