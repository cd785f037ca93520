// The fast skip of the signature scan finds exactly the positions a position-by-position test
// of the header starts would find.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "archive/signature_scan.h"

namespace {

bool CouldStart(const std::vector<std::uint8_t>& w, std::size_t j) {
  return w[j] == 0x1A || w[j] == 'P' || w[j] == 0x60 || (j + 2 < w.size() && w[j + 2] == '-');
}

TEST(CandidateScan, SkipsExactlyThePositionsNoHeaderCanStartAt) {
  std::mt19937 random(1994);
  // Bytes around the four markers (and their neighbours, which fool a careless bit trick).
  const std::vector<std::uint8_t> alphabet = {0x19, 0x1A, 0x1B, 'O', 'P', 'Q', 0x5F, 0x60, 0x61, ',', '-', '.', 0x00,
                                              0x80, 0xFF, 0x9A, 0xE0};
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> window(4146);
    const int density = 1 + round % 40;  // from marker-heavy to almost marker-free
    for (std::uint8_t& b : window)
      b = static_cast<int>(random() % 64) < density ? alphabet[random() % alphabet.size()] : static_cast<std::uint8_t>(0x41 + random() % 10);
    const std::size_t end = 4097 - static_cast<std::size_t>(random() % 40);
    for (std::size_t from = 0; from < end; from += 1 + random() % 97) {
      std::size_t expected = from;
      while (expected < end && !CouldStart(window, expected)) ++expected;
      ASSERT_EQ(archive::NextCandidate(window, from, end), expected) << round << " " << from;
    }
  }
}

}  // namespace
