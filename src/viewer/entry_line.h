// The text of the viewer's lines: one line per archive member and the totals line of an archive.
// All texts are CP437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/archive_entry.h"

namespace viewer {

// Member name in 13 columns with its dot in column 9 ("AB.TXT" -> "AB      .TXT ").
std::string FormatName(const std::string& name);
void AppendName(std::string& out, std::string_view name);

// Whole-percent saving, signed: a member that grew gives a negative rate. 0 for the ZIP end
// record and for an empty member.
std::int64_t EntryRate(const archive::ArchiveEntry& entry);

// Name, date (day. month. two-digit year), sizes, rate and method name in their fixed widths.
std::string FormatEntryLine(const archive::ArchiveEntry& entry);
// The same appended to `out` (listing thousands of members without a string per line).
void AppendEntryLine(std::string& out, const archive::ArchiveEntry& entry);

// "Größe, unkomp.: U   Größe, komp.: C   Rate: R %" for the totals of one archive.
std::string TotalsText(std::int64_t totalUncompressed, std::int64_t totalCompressed);

}  // namespace viewer
