// TROVAM.COL: the 38-byte record (a shorter file counts as missing); what is read must be in
// range, so that writing it back and reading it again changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "config/colours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < config::kColourFileSize) return 0;
  config::ColourFileBytes bytes{};
  std::copy_n(data, bytes.size(), bytes.begin());
  const config::ColourRoles roles = config::ColoursFromBytes(bytes);
  if (!(config::ColoursFromBytes(config::ColoursToBytes(roles)) == roles)) std::abort();
  return 0;
}
