/*
 * Turns Unix seconds, LBR day numbers and plain calendar fields into packed DOS dates, with the
 * date in the high 16 bits and the time in the low 16. TimeZoneOffset and DaylightSaving are
 * shared state: the two setting functions write them and UnixTimeToDos reads them on each call, so
 * a setting must be in place before Unix times are converted.
 */
#include "archive/dos_time.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace archive {

// Seconds that local time lies behind UTC, so zones east of it are negative.
std::int32_t TimeZoneOffset = 28800;
bool DaylightSaving = true;

namespace {

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Skips three characters, takes the number as the offset, and turns daylight saving on if text
// remains: "ABC3600DEF" gives 3600 and true, "ABC3600" gives 3600 and false.
void ApplyTimeZoneSetting(std::string_view xx) {
  TimeZoneOffset = 28800;
  DaylightSaving = true;
  if (xx.size() > 15) xx = xx.substr(0, 15);
  if (xx.empty()) return;
  std::string_view rest = xx.size() > 3 ? xx.substr(3) : std::string_view{};
  std::string number;
  for (char c : rest) {
    // Nine characters at most keep the value within 32 bits.
    if (number.size() >= 9) break;
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) number.push_back(c);
  }
  if (number.empty()) return;
  rest.remove_prefix(number.size() < rest.size() ? number.size() : rest.size());
  char* end = nullptr;
  const long value = std::strtol(number.c_str(), &end, 10);
  // A misplaced sign, as in "1-2", stops strtol early and leaves the defaults standing.
  if (end == number.c_str() || *end != '\0') return;
  TimeZoneOffset = static_cast<std::int32_t>(value);
  DaylightSaving = !rest.empty();
}

void ReadTimeZoneSetting() {
  const char* xx = std::getenv("XX");
  if (xx && *xx) {
    ApplyTimeZoneSetting(xx);
    return;
  }
  // Without XX the host knows its own zone: Unix times show as the machine's local time.
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff counts seconds east of UTC, hence the sign change. It already includes daylight
  // saving, so the flag must be off or the hour would count twice.
  TimeZoneOffset = static_cast<std::int32_t>(-local.tm_gmtoff);
  DaylightSaving = false;
}

// Returns 0 for fields out of range; no valid date packs to 0, as 1 January 1980 gives 33 in the
// high half. Seconds are stored halved, so odd ones round down.
std::uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return 0;
  const std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  const std::uint32_t time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return (date << 16) | time;
}

namespace {

constexpr std::int64_t kDosEpochSeconds = 315532800;  // 1 January 1980, 00:00:00

// Calendar date of a day count since 1 January 1970 (proleptic Gregorian), in closed form
// over 400-year eras rather than a loop over years.
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
  days += 719468;  // from 1 March 0000
  const std::int64_t era = days / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Counting from March puts the leap day last. Day 306 gives month 10, which becomes 1 January of
  // the next calendar year.
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::uint32_t UnixTimeToDos(std::int64_t unixSeconds) {
  const std::int64_t local = unixSeconds - TimeZoneOffset - (DaylightSaving ? 3600 : 0);
  static const std::uint32_t kFirst = PackDosDateTime(1980, 1, 1, 0, 0, 0);
  static const std::uint32_t kLast = PackDosDateTime(2107, 12, 31, 23, 59, 58);
  // Clamping here also keeps the divisions and remainders below on positive values.
  if (local < kDosEpochSeconds) return kFirst;
  std::int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(local / 86400, year, month, day);
  if (year > 2107) return kLast;
  const std::int64_t secondsOfDay = local % 86400;
  return PackDosDateTime(static_cast<int>(year), month, day, static_cast<int>(secondsOfDay / 3600),
                         static_cast<int>(secondsOfDay / 60 % 60), static_cast<int>(secondsOfDay % 60));
}

void LbrDayToCalendar(std::uint16_t dayNumber, int& yearOut, int& monthOut, int& dayOut) {
  std::int64_t day = dayNumber;
  std::int64_t year = 1978;
  // Day 1 is 1 January 1978, so 365 stays in 1978 and 366 becomes 1 January 1979.
  while (day > (IsLeap(year) ? 366 : 365)) {
    day -= IsLeap(year) ? 366 : 365;
    ++year;
  }
  int month = 1;
  while (month < 12 && day > MonthLength(year, month)) {
    day -= MonthLength(year, month);
    ++month;
  }
  yearOut = static_cast<int>(year);
  monthOut = month;
  dayOut = static_cast<int>(day);
}

std::uint16_t LbrDayToDosDate(std::uint16_t dayNumber) {
  int year = 0, month = 0, day = 0;
  LbrDayToCalendar(dayNumber, year, month, day);
  // Day 731 is the first that DOS can hold; earlier ones, 0 included, give 0.
  if (year < 1980 || year > 2107 || day < 1) return 0;
  return static_cast<std::uint16_t>(day + month * 32 + (year - 1980) * 512);
}

}  // namespace archive
