// Parser of ARJ's "l" listing (ARJ 2.x layout and ARJ 3.10's layout), filling ArchiveEntry
// records. Running ARJ is the caller's business; this takes the listing text.
#pragma once

#include <string>
#include <string_view>

#include "archive/archive_entry.h"

namespace archive {

class ArjListing {
 public:
  // Takes the listing and moves past its header line ("Filename" or "Dateiname") and the dashes
  // line after it. Clears TotalUncompressed, TotalCompressed and EntryEncrypted.
  void Load(std::string text);
  // The same from a file; false when it cannot be read.
  bool LoadFile(const std::string& hostPath);

  // Next entry: true with `entry` filled (sizes added to the module totals, EntryEncrypted set
  // for a garbled entry); false at the closing dashes line or when the listing ends early.
  // Chapter labels are passed over.
  bool Next(ArchiveEntry& entry);

 private:
  bool NextLine(std::string_view& line);

  std::string text_;
  std::size_t pos_ = 0;
  bool ended_ = true;
  bool arj3_ = false;  // ARJ 3.10 layout, told by the header line
};

// One entry line in the ARJ 2.x layout (name, sizes, ratio, date, time, CRC, attributes,
// flags, method, garbled mark). Returns the garbled mark.
bool ParseArj2Line(std::string_view line, ArchiveEntry& entry);
// One ARJ 3.10 data line (columns: original 14-23, compressed 25-34, date 42-49, time 51-58,
// Unix mode 60-69, method 77, garbled 78); `name` is the name column or the long name line.
bool ParseArj3Line(std::string_view line, std::string_view name, ArchiveEntry& entry);
// An ARJ chapter label ("<<<001>>>"), which chapter archives list like a member.
bool IsChapterLabel(std::string_view name);
// The year of a two-digit listing year: 80-99 are 19yy, 00-79 are 20yy.
int ListingYear(int twoDigits);

}  // namespace archive
