// TROVAM.ROU: sixteen jobs on F2-F9 and Ctrl-F2-Ctrl-F9; every slot read back must split into a job
// and be written again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/routine_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  shell::RoutineTable table;
  shell::ReadRoutineText(std::string_view(reinterpret_cast<const char*>(data), size), table);
  std::array<shell::RoutineJob, shell::kRoutineSlots> jobs;
  for (int i = 0; i < shell::kRoutineSlots; ++i) jobs[static_cast<std::size_t>(i)] = shell::JobOfSlot(table[static_cast<std::size_t>(i)]);
  (void)shell::FormatRoutineFile(jobs);
  return 0;
}
