// Batch files: the lines, %0-%9, %% and %NAME% substitution, and what each line asks for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/batch.h"

// Splits arbitrary bytes into batch lines, substitutes in each and parses the result, which is
// thrown away: only a crash or a sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parameters = {"C:\\TEST.BAT", "EINS", "%1", "%%", "%PATH%"};
  // Short names yield text with a percent sign, so substituted text can itself look like a
  // substitution.
  auto variable = [](std::string_view name) { return name.size() < 4 ? std::string(name) + "%" : std::string(); };
  for (const std::string& line : dos::SplitBatchLines(content))
    (void)dos::ParseBatchLine(dos::SubstituteParameters(line, parameters, variable));
  return 0;
}
