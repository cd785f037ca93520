// What a ZIP archive's central directory knows about a member and its local header does not:
// the sizes of a member written before they were known (flag bit 3: the sizes follow the data
// in a descriptor, and the local header holds zeros), and the system that wrote the member.
// Internal to the archive module.
#pragma once

#include <cstdint>

namespace archive::detail {

struct ZipCentralMember {
  std::int64_t uncompressed = 0;
  std::int64_t compressed = 0;
  std::uint8_t hostOs = 0;  // high byte of "version made by": 0 MS-DOS, 3 Unix, ...
};

// Forgets the directory of the previous archive; called when an archive is opened.
void ResetZipCentralSizes();

// The central record of the member whose local header is at file offset `headerPos`. The
// central directory (ZIP64 records included) is read once per archive, on the first call.
// False when the archive has no readable central directory or it names no member at that
// offset. Moves the file position.
bool FindZipCentralMember(std::int64_t headerPos, ZipCentralMember& member);

// Where the ZIP archive inside the open file starts, found from its end record (the local
// header of the first member the central directory names, or the end record of an empty
// archive), for a ZIP behind more than the signature scan covers. -1 when there is none.
// Moves the file position.
std::int64_t ZipStartFromEnd();

// The last part of a split ZIP archive (its end record counts a disk other than the first, and
// the whole central directory lies in this part): the directory's file offset. -1 otherwise.
// Moves the file position.
std::int64_t ZipSplitDirectoryPos();

// ZIP64 values of a central or local record: the fields that hold FFFFFFFFh stand, in this
// order, in the extra field of type 0001h. `extra` is the whole extra field.
struct Zip64Fields {
  std::int64_t uncompressed;
  std::int64_t compressed;
  std::int64_t localOffset;
};
bool ApplyZip64Extra(const std::uint8_t* extra, std::size_t length, Zip64Fields& fields);

}  // namespace archive::detail
