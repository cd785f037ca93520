// Display names of the reader's method codes, as the viewer shows them.
#pragma once

#include <cstdint>
#include <string_view>

namespace archive {

// The name of a method code; "-- ??? --" for codes no reader produces. Code 99 (the ZIP end
// record) has an empty name.
std::string_view MethodName(std::uint8_t method);

}  // namespace archive
