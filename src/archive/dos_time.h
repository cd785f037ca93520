// DOS packed dates and times, Unix time conversion and the XX time-zone setting.
#pragma once

#include <cstdint>
#include <string_view>

namespace archive {

// Seconds to subtract from UTC for local time, and whether one more hour is taken off.
extern std::int32_t TimeZoneOffset;
extern bool DaylightSaving;

// Reads the setting from the environment variable XX (defaults 28800 and on).
void ReadTimeZoneSetting();
// The same from a given value of XX (empty: defaults).
void ApplyTimeZoneSetting(std::string_view xx);

// DOS date:time (date in the high word); 0 when the date cannot be packed (before 1980, after 2107
// or out of range).
std::uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second);

// Unix seconds to DOS date:time using the time-zone setting. Times outside the DOS range become
// its first or last instant, as Unix archivers store them: a date 0 would show as day 0 of month 0.
std::uint32_t UnixTimeToDos(std::int64_t unixSeconds);

// LBR day number (day 1 = 1 January 1978) as year, month and day of the month.
void LbrDayToCalendar(std::uint16_t dayNumber, int& year, int& month, int& day);
// LBR day number (day 1 = 1 January 1978) to a DOS date word; 0 before 1980 or past 2107.
std::uint16_t LbrDayToDosDate(std::uint16_t dayNumber);

}  // namespace archive
