// DOS command lines: words, quotes, pipes and redirections, the host command composed from
// them, and a typed command with its DOS path words translated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const dos::ParsedCommandLine parsed = dos::ParseCommandLine(dos::SplitCommandLine(line));
  auto word = [](std::string_view w, std::size_t, std::size_t) { return std::vector<std::string>{dos::HostTextOf(w)}; };
  auto target = [](std::string_view t) { return dos::HostTextOf(t); };
  if (parsed.Valid) (void)dos::ComposeHostCommand(parsed, word, word, target);
  auto paths = [](std::string_view p) { return std::vector<std::string>{dos::HostTextOf(p)}; };
  (void)dos::TranslateTypedCommand(line, paths);
  (void)dos::LooksLikeDosPath(line);
  return 0;
}
