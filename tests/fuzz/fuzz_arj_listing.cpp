// ARJ's "l" and "v" listing text (ARJ 2.x and 3.10 layouts), as ARJ writes it into ZKCFI.$$$.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/arj_listing.h"
#include "archive/directory_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  archive::ArjListing listing;
  listing.Load(std::string(reinterpret_cast<const char*>(data), size));
  archive::ArchiveEntry entry;
  for (int i = 0; i < 100000 && listing.Next(entry); ++i) {
  }
  return 0;
}
