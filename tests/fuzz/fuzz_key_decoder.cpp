// Terminal input to key codes: the bytes arrive in pieces (the first byte tells where the input
// is cut), and whatever the decoder takes must move it on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/key_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t cut = data[0] % (size + 1);
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string pending;
  auto drain = [&](bool atEnd) {
    ui::Key key = 0;
    std::size_t used = 0;
    while (ui::DecodeKeyBytes(pending, key, used, atEnd)) {
      if (used == 0 || used > pending.size()) std::abort();
      pending.erase(0, used);
    }
    if (atEnd && !pending.empty()) std::abort();
  };
  pending.append(all.substr(0, cut));
  drain(false);
  pending.append(all.substr(cut < all.size() ? cut : all.size()));
  drain(true);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    (void)ui::TranslateCursesInput(data[i] << 8 | data[i + 1], data[i] & 1);
    (void)ui::MotionKey(data[i] % 80, data[i + 1] % 25, data[i + 1] % 80, data[i] % 25, 2, 1);
  }
  return 0;
}
