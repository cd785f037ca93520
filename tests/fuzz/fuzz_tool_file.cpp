// TOOLMEN.TOO: ten tools of title, command, parameters and two flags.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/tools_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<shell::ToolEntry, 10> tools;
  shell::ParseToolFile(std::string_view(reinterpret_cast<const char*>(data), size), tools);
  return 0;
}
