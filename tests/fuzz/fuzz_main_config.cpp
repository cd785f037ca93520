// TROVAM.CNF: the tolerant reader, then the writer on what it read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/main_config.h"
#include "config/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  config::SessionSettings settings;
  config::SetMainConfigDefaults(settings);
  config::ApplyMainConfigText(std::string_view(reinterpret_cast<const char*>(data), size), settings);
  if (config::OverlongConfigFields(settings).empty()) (void)config::FormatMainConfig(settings);
  return 0;
}
