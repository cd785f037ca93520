/*
 * Copies whole text screens between the live screen and a file of equally sized pages. Saving adds
 * a page behind the last complete one, showing reads a page by its number, and both use the same
 * order of character and attribute bytes, so a saved page can be shown again.
 */
#include "config/screen_pages.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "ui/screen.h"

namespace config {

namespace {
using PageBytes = std::array<char, kScreenPageBytes>;
// Both loops run over the screen cells and index the page buffer with them; another screen size
// would run past its end.
static_assert(kScreenPageBytes == ui::kScreenCols * ui::kScreenRows * 2);
}  // namespace

bool ShowScreenPage(const std::string& hostPath, int page) {
  if (page < 1) return false;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  PageBytes bytes{};
  in.seekg(static_cast<std::streamoff>(page - 1) * kScreenPageBytes);
  // Read in full before the screen is touched, so a short page changes nothing.
  if (!in.read(bytes.data(), kScreenPageBytes)) return false;

  ui::ScreenImage image = ui::SaveScreen();  // keeps the cursor as it is
  for (std::size_t i = 0; i < image.cells.size(); ++i) {
    image.cells[i].ch = static_cast<unsigned char>(bytes[2 * i]);
    image.cells[i].attr = static_cast<unsigned char>(bytes[2 * i + 1]);
  }
  ui::RestoreScreen(image);
  return true;
}

bool SaveScreenPage(const std::string& hostPath) {
  PageBytes bytes{};
  const ui::ScreenCells& cells = ui::Cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    bytes[2 * i] = static_cast<char>(cells[i].ch);
    bytes[2 * i + 1] = static_cast<char>(cells[i].attr);
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(hostPath, ec);
  // A 10000-byte file counts as 2 pages and the new one starts at byte 8000; a missing file counts
  // as 0.
  const std::streamoff pages = ec ? 0 : static_cast<std::streamoff>(size / kScreenPageBytes);
  // Opening for reading and writing keeps the existing pages but does not create a file; the
  // second open does that.
  std::fstream out(hostPath, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(hostPath, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!out) return false;
  // A torn last page is overwritten, so the pages stay on their 4000-byte places.
  out.seekp(pages * kScreenPageBytes);
  out.write(bytes.data(), kScreenPageBytes);
  // Flushing here lets a failed write show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace config
