#include "dos/dos_time.h"

#include <array>
#include <ctime>
#include <limits>

namespace dos {

namespace {

struct Fields {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const struct tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The calendar fields of a count of seconds from 1970-01-01 00:00 (proleptic Gregorian).
Fields BreakDown(std::int64_t seconds) {
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const auto inDay = static_cast<int>(seconds - days * 86400);
  const std::int64_t shifted = days + 719468;  // from 0000-03-01
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(shifted - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
  Fields f;
  f.Day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  f.Month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  f.Year = static_cast<int>(yearOfEra + era * 400 + (f.Month <= 2 ? 1 : 0));
  f.Hour = inDay / 3600;
  f.Minute = inDay / 60 % 60;
  f.Second = inDay % 60;
  return f;
}

// localtime_r for every file of a big directory costs more than the rest of its entry. The
// offset from UTC holds for whole hours between two changes of the clock, and no two changes
// fall into one hour: an hour whose first and last second break down by the same offset as
// localtime_r has them keeps that offset throughout, and is remembered. (An hour with a leap
// second in a "right/" zone does not break down that way and is converted second by second.)
struct HourOffset {
  std::int64_t Hour = std::numeric_limits<std::int64_t>::min();
  long Offset = 0;
};

bool OffsetOfHour(std::int64_t unixTime, long& offset) {
  static std::array<HourOffset, 256> remembered;
  const std::int64_t hour = unixTime >= 0 ? unixTime / 3600 : (unixTime - 3599) / 3600;
  HourOffset& slot = remembered[static_cast<std::size_t>(hour) % remembered.size()];
  if (slot.Hour != hour) {
    const auto start = static_cast<time_t>(hour * 3600);
    const time_t end = start + 3599;
    struct tm first{}, last{};
    if (localtime_r(&start, &first) == nullptr || localtime_r(&end, &last) == nullptr) return false;
    if (BreakDown(start + first.tm_gmtoff) != FieldsOf(first) || BreakDown(end + first.tm_gmtoff) != FieldsOf(last))
      return false;
    slot = {hour, first.tm_gmtoff};
  }
  offset = slot.Offset;
  return true;
}

constexpr std::uint32_t kFirstDosDay = (1u << 5 | 1u) << 16;  // 1.1.1980 00:00

std::uint32_t Pack(const Fields& f) {
  if (f.Year < 1980) return kFirstDosDay;
  const auto date = static_cast<std::uint32_t>(((f.Year - 1980) << 9) | (f.Month << 5) | f.Day);
  const auto time = static_cast<std::uint32_t>((f.Hour << 11) | (f.Minute << 5) | (f.Second / 2));
  return (date << 16) | time;
}

}  // namespace

std::uint32_t PackDosTime(std::int64_t unixTime) {
  long offset = 0;
  if (OffsetOfHour(unixTime, offset)) return Pack(BreakDown(unixTime + offset));
  const auto t = static_cast<time_t>(unixTime);
  struct tm local{};
  if (localtime_r(&t, &local) == nullptr) return kFirstDosDay;
  return Pack(FieldsOf(local));
}

}  // namespace dos
