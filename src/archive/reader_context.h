// What the format readers share: the open file, reading helpers and the shared field rules.
// Internal to the archive module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_entry.h"
#include "archive/archive_file.h"
#include "archive/byte_cursor.h"

namespace archive::detail {

ArchiveFile& File();

// Reads up to n bytes (n <= sizeof scratch) at the current position into `dst`; the count,
// or -1 on an error.
std::int64_t ReadSome(std::uint8_t* dst, std::size_t n);
// Exactly n bytes, else false.
bool ReadExact(std::uint8_t* dst, std::size_t n);
// Reads up to 255 bytes of a field of length n into `out` and skips the rest; false on a
// read error or a short field.
bool ReadField(std::int64_t n, std::string& out);
// Seeks to NextHeaderPos when it is not 0.
bool SeekToNextHeader();

// Moves NextHeaderPos from the entry's header to `next`. Offsets must strictly advance: a
// damaged size that would point back (or nowhere) ends the directory after this entry.
void AdvanceTo(ArchiveEntry& entry, std::int64_t headerPos, std::int64_t next);
// Marks the directory as ended; the next ReadNextEntry returns false.
void EndDirectory();

void AddTotals(ArchiveEntry& entry, std::int64_t uncompressed, std::int64_t compressed);
void ClearText(ArchiveEntry& entry);  // Name, Path, Extra, Comment := empty; IsDirectory off

// No header lies further into a file than this; it keeps offset sums far from overflow.
constexpr std::int64_t kMaxArchivePos = std::int64_t{1} << 48;

// Name rules: ASCII upper-casing, '/' to '\', the part after the last '\' or ':' and the part before.
void UpperAscii(std::string& s);
void SlashesToBackslashes(std::string& s);
std::string_view NamePart(std::string_view path);
std::string_view DirPart(std::string_view path);
void AddBackslash(std::string& s);
void SetName(ArchiveEntry& entry, std::string_view name);  // cut to 12
void SetPath(ArchiveEntry& entry, std::string_view path);  // cut to 80

// The next entry from headers of which some are no entry (readHeader sets `skip` for them): those
// are passed over; each one read moves NextHeaderPos on, and a bound keeps a damaged archive from
// looping.
template <typename ReadHeader>
bool NextEntrySkipping(ArchiveEntry& entry, ReadHeader readHeader) {
  for (int skipped = 0; skipped < 65536; ++skipped) {
    bool skip = false;
    if (!readHeader(entry, skip)) return false;
    if (!skip) return true;
  }
  return false;
}

bool ReadArc(ArchiveEntry& entry);
void ResetArcDirectories();  // forgets the subdirectories of the previous ARC archive
bool ReadZip(ArchiveEntry& entry);
bool ReadArj(ArchiveEntry& entry);
void ResetArjChapter();  // forgets the chapter of the previous ARJ archive
bool ReadHyp(ArchiveEntry& entry);
bool ReadZoo(ArchiveEntry& entry);
bool ReadLzh(ArchiveEntry& entry);
bool ReadDwc(ArchiveEntry& entry);
bool ReadMd(ArchiveEntry& entry);
bool ReadLbr(ArchiveEntry& entry);

}  // namespace archive::detail
