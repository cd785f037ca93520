// TROVAM.GEN: pages of 4000 bytes copied onto the screen; any page number of any file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/screen_pages.h"
#include "ui/backend.h"

// Puts the input into an in-memory file and shows its pages on a headless screen, including page
// numbers outside the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Initialised once per process, so later inputs reuse the screen.
  static const bool ready = (ui::InitScreen(ui::BackendKind::Headless), true);
  (void)ready;
  const int fd = memfd_create("TROVAM.GEN", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  // This path names the memory file only while fd stays open.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int pages = static_cast<int>(size / config::kScreenPageBytes);
  for (int page = -1; page <= pages + 1; ++page) config::ShowScreenPage(path, page);
  close(fd);
  return 0;
}
