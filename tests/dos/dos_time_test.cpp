// Host time stamps as DOS dates and times: the remembered offsets of whole hours give what
// localtime_r gives, second for second, across the changes of the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "dos/dos_time.h"

namespace {

std::uint32_t PackedByLocaltime(std::int64_t unixTime) {
  const auto t = static_cast<time_t>(unixTime);
  struct tm local{};
  localtime_r(&t, &local);
  if (local.tm_year < 80) return (1u << 5 | 1u) << 16;
  const auto date = static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const auto time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return (date << 16) | time;
}

class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(DosTime, SameAsLocaltimeAcrossClockChanges) {
  // Rules written out, so that no time zone files are needed: central Europe, New Zealand (the
  // southern summer), India (half hours), Nepal (quarter hours) and plain UTC.
  for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT,M9.5.0,M4.1.0/3", "IST-5:30",
                           "<+0545>-5:45", "UTC0"}) {
    const TimeZone tz(zone);
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> anyTime(0, 4102444800);  // 1970 to 2100
    for (int i = 0; i < 20000; ++i) {
      const std::int64_t t = anyTime(random);
      ASSERT_EQ(dos::PackDosTime(t), PackedByLocaltime(t)) << zone << " " << t;
    }
    // Every minute around the changes of 2024 in Europe and New Zealand, and the turn of 1980.
    for (const std::int64_t around : {1711846800LL, 1729990800LL, 1712412000LL, 1727532000LL, 315532800LL})
      for (std::int64_t t = around - 7200; t <= around + 7200; t += 59)
        ASSERT_EQ(dos::PackDosTime(t), PackedByLocaltime(t)) << zone << " " << t;
  }
}

TEST(DosTime, BeforeNineteenEightyIsItsFirstDay) {
  const TimeZone tz("UTC0");
  EXPECT_EQ(dos::PackDosTime(0), (1u << 5 | 1u) << 16);
  EXPECT_EQ(dos::PackDosTime(-86400 * 400), (1u << 5 | 1u) << 16);
  EXPECT_EQ(dos::PackDosTime(315532800), (1u << 5 | 1u) << 16);          // 1.1.1980 00:00:00
  EXPECT_EQ(dos::PackDosTime(315532800 + 3661), ((1u << 5 | 1u) << 16) | (1u << 11) | (1u << 5) | 0u);
}

}  // namespace
