// The entries of an archive, one after another, whatever reads them: the multi-format reader, or
// for ARJ archives ARJ's own listing (run into ZKCFI.$$$ in TempDir and parsed).
//
//   if (OpenArchiveListing(path)) {
//     archive::ArchiveEntry e;
//     while (NextListedEntry(e)) { ... }
//   }
//   CloseArchiveListing();
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_entry.h"

namespace shell {

// Entries come from ARJ's listing instead of from the reader.
extern bool ListingMode;
// DOS path of ARJ's listing file, chosen at every opening in ARJ mode.
extern std::string ListingFile;

// Opens a DOS archive path. False when it cannot be opened or recognised, or when ARJ's listing
// is needed and ARJ is missing. The ARJ main header is consumed here in both modes.
bool OpenArchiveListing(std::string_view dosArchivePath);
// Next entry; false at the end.
bool NextListedEntry(archive::ArchiveEntry& entry);
// Closes the archive and deletes the listing file.
void CloseArchiveListing();

// True when the name starts with a character DOS allows in file names; the entry loops stop at
// the first entry that does not.
bool StartsLikeDosName(std::string_view name);

// Sizes of the current archive for the compression status line. Valid is false when the archive
// cannot be read; Rate is 100 - compressed * 100 / uncompressed in whole percent.
struct CompressionFigures {
  bool Valid = false;
  std::int64_t TotalUncompressed = 0;
  std::int64_t TotalCompressed = 0;
  std::int64_t Rate = 0;
};
CompressionFigures ArchiveCompression(std::string_view dosArchivePath);

// ArchiveCompression for the status line, which every draw of the status screen shows again:
// the figures of an archive are kept while the file is the same one, unchanged (inode, size,
// modification and change time to the nanosecond), and the directories on its way are too;
// it is listed again when any of them differs. Listing a big archive through ARJ on every draw
// would make the screen crawl.
CompressionFigures KeptArchiveCompression(std::string_view dosArchivePath);

}  // namespace shell
