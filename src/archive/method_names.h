// Display names of the reader's method codes, as the viewer shows them.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/archive_entry.h"

namespace archive {

// The name of a method code; "-- ??? --" for codes no reader produces. Code 99 (the ZIP end
// record) has an empty name.
std::string_view MethodName(std::uint8_t method);

// The name an entry's method shows: MethodName of its code, and for the ZIP methods beyond
// method 8 (codes 57 and 87) the name of the stored method number.
std::string_view EntryMethodName(const ArchiveEntry& entry);

}  // namespace archive
