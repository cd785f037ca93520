// Member sizes from a ZIP archive's central directory, for local headers that were written
// before their sizes were known (flag bit 3: the sizes follow the data in a descriptor, and
// the local header holds zeros). Internal to the archive module.
#pragma once

#include <cstdint>

namespace archive::detail {

// Forgets the sizes of the previous archive; called when an archive is opened.
void ResetZipCentralSizes();

// Sizes of the member whose local header is at file offset `headerPos`. The central
// directory is read once per archive, on the first call. False when the archive has no
// readable central directory or it names no member at that offset. Moves the file position.
bool FindZipCentralSizes(std::int64_t headerPos, std::int32_t& uncompressed, std::int32_t& compressed);

}  // namespace archive::detail
