// The multi-format archive reader over any bytes, under names that reach every reader.
#include <cstddef>
#include <cstdint>

#include "archive/directory_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kNames[] = {"X.ARC", "X.DWC", "X.LBR", "X.EXE"};
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;
  for (const char* name : kNames) {
    if (!archive::OpenArchiveBuffer(name, {data, size})) continue;
    archive::ArchiveEntry entry;
    for (int i = 0; i < 100000 && archive::ReadNextEntry(entry); ++i) {
    }
    archive::CloseArchiveDirectory();
  }
  return 0;
}
