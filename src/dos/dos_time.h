// Host time stamps as DOS packed dates and times.
#pragma once

#include <cstdint>

namespace dos {

// DOS date and time of a host time stamp (local time; before 1980 gives 1.1.1980).
std::uint32_t PackDosTime(std::int64_t unixTime);

}  // namespace dos
