// One archive as the viewer lists it: the members' lines in archive order and the totals.
// It decides which of the reader's entries are shown and where a listing ends. An ARJ archive
// whose main header carries the archive's own data in its size fields cannot be walked by its
// headers; ARJ's listing of it is read instead.
#pragma once

#include <cstdint>
#include <string>

#include "archive/archive_entry.h"

namespace viewer {

// A damaged directory shows up as a member whose name starts with a control character, which no
// archiver writes into a name; the listing ends there.
bool EndsListing(const archive::ArchiveEntry& entry);

// ZIP central-directory records and the end record (codes 80-99). They repeat the members
// of the local headers, which come first.
bool IsZipCentralRecord(const archive::ArchiveEntry& entry);

// Sets the reader's options the viewer needs (self-extractors and any extension scanned,
// libraries accepted, ZIP central directory on) and reads the time-zone setting XX.
void SetReaderOptions();

class ArchiveLines {
 public:
  ArchiveLines() = default;
  ~ArchiveLines() { Close(); }
  ArchiveLines(const ArchiveLines&) = delete;
  ArchiveLines& operator=(const ArchiveLines&) = delete;

  // False when the host file is no archive (nothing is left open then).
  bool Open(const std::string& hostPath);
  // The next line to show: a member line, or a directory entry's path. False at the end.
  bool Next(std::string& line);
  void Close();

  // Sums over the members read so far.
  std::int64_t TotalUncompressed() const;
  std::int64_t TotalCompressed() const;

 private:
  bool NextEntry(archive::ArchiveEntry& entry);

  bool open_ = false;
  archive::ArchiveEntry entry_;  // reused: its strings keep their room from member to member
  bool ended_ = false;
  bool splitDirectory_ = false;  // the last part of a split ZIP: listed from its central directory
  std::int64_t centralUncompressed_ = 0, centralCompressed_ = 0;  // members listed from the central directory
  std::uint8_t kind_ = 0;
};

}  // namespace viewer
