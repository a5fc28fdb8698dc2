/*
 * Checks calendar arithmetic on LocalDateTime and the two clocks that return it. Dates are tested
 * as text, as seconds since 1970 and as fields, with the weight on leap days, year ends and the
 * limits of years 0 to 9999. ManualClock is moved by hand and must refuse invalid times.
 * SystemClock is compared with std::time under time zones that the fixture sets through TZ and
 * then undoes, since the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/SystemClock.h"

namespace engine {
namespace {

// Passes the fields on without checking them, so tests can also build times that do not exist,
// such as month 13 or February 30.
LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return {year, month, day, hour, minute, second};
}

struct CalendarCase {
  const char* text;
  std::int64_t seconds;
};

TEST(LocalDateTimeTest, TextAndSecondsRoundTripAcrossTheCalendar) {
  // Seconds as `date -u -d TEXT +%s` gives them, the local timeline matching UTC's arithmetic.
  const std::vector<CalendarCase> cases{
      {"1970-01-01 00:00:00", 0},
      {"1969-12-31 23:59:59", -1},
      {"2000-02-29 12:00:00", 951825600},
      {"2000-03-01 00:00:00", 951868800},
      {"1900-03-01 00:00:00", -2203891200},
      {"2023-12-31 23:59:59", 1704067199},
      {"2024-01-01 00:00:00", 1704067200},
      {"2024-02-29 23:59:59", 1709251199},
      {"2038-01-19 03:14:08", 2147483648},
      {"2100-02-28 08:30:05", 4107486605},
      {"0000-01-01 00:00:00", -62167219200},
      {"9999-12-31 23:59:59", 253402300799},
  };
  for (const auto& [text, seconds] : cases) {
    SCOPED_TRACE(text);
    std::optional<LocalDateTime> parsed = LocalDateTime::Parse(text);
    // A failed parse must stop the test here, because the lines below dereference the result.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->SecondsSinceEpoch(), seconds);
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(seconds), *parsed);
    EXPECT_EQ(parsed->ToText(), text);
  }
}

TEST(LocalDateTimeTest, ParseRefusesAnythingButTheStoredForm) {
  // Several entries have the right length of 19 and fail on one detail: a separator, a sign in
  // place of a digit, or a field out of range such as second 60. The last one has a NUL where the
  // space belongs, and its explicit length keeps the text from ending there.
  const std::vector<std::string> rejected{
      "",
      "garbage",
      "2024-01-01",
      "2024-01-01 00:00",
      "2024-01-01 00:00:00 ",
      " 2024-01-01 00:00:00",
      "2024-01-01 00:00:00Z",
      "2024-01-01T00:00:00",
      "2024/01/01 00:00:00",
      "2024-1-01 00:00:00",
      "+024-01-01 00:00:00",
      "2024-01-01 0a:00:00",
      "2024-00-10 00:00:00",
      "2024-13-10 00:00:00",
      "2024-01-00 00:00:00",
      "2024-04-31 00:00:00",
      "2023-02-29 00:00:00",
      "1900-02-29 00:00:00",
      "2024-01-01 24:00:00",
      "2024-01-01 00:60:00",
      "2024-01-01 00:00:60",
      std::string("2024-01-01\0" "00:00:00", 19),
  };
  for (const std::string& text : rejected) {
    EXPECT_EQ(LocalDateTime::Parse(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(LocalDateTimeTest, OrdersChronologically) {
  EXPECT_LT(At(2023, 12, 31, 23, 59, 59), At(2024, 1, 1));
  EXPECT_LT(At(2024, 2, 1), At(2024, 10, 1));
  EXPECT_GT(At(2024, 1, 1, 0, 0, 1), At(2024, 1, 1));
  EXPECT_EQ(At(2024, 5, 6, 7, 8, 9), At(2024, 5, 6, 7, 8, 9));
}

TEST(LocalDateTimeTest, FieldsOutOfRangeCarryOver) {
  // Seconds are compared, not the times themselves, because the fields differ. Month 13 of 2023
  // counts as January 2024, and day 0 of March as the last day of February. Parse refuses such
  // fields, but the conversion carries them over.
  EXPECT_EQ(At(2023, 13, 1).SecondsSinceEpoch(), At(2024, 1, 1).SecondsSinceEpoch());
  EXPECT_EQ(At(2024, 0, 1).SecondsSinceEpoch(), At(2023, 12, 1).SecondsSinceEpoch());
  EXPECT_EQ(At(2024, 3, 0).SecondsSinceEpoch(), At(2024, 2, 29).SecondsSinceEpoch());
  EXPECT_EQ(At(2024, 1, 1, 25).SecondsSinceEpoch(), At(2024, 1, 2, 1).SecondsSinceEpoch());
}

TEST(LocalDateTimeTest, AddSecondsCrossesDaysAndStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(At(2024, 2, 28, 23, 59, 30).AddSeconds(31), At(2024, 2, 29, 0, 0, 1));
  EXPECT_EQ(At(2024, 3, 1).AddSeconds(-1), At(2024, 2, 29, 23, 59, 59));
  // 2100 is not a leap year, so February 28 is followed by March 1.
  EXPECT_EQ(At(2100, 2, 28, 23, 59, 59).AddSeconds(1), At(2100, 3, 1));
  EXPECT_EQ(At(2024, 1, 1).AddSeconds(366 * 86400), At(2025, 1, 1));
  // Adding INT64_MAX to a date after 1970 would overflow the 64-bit sum. The result has to stop at
  // the last second of 9999, and at the first of year 0 in the other direction.
  EXPECT_EQ(At(2024, 1, 1).AddSeconds(INT64_MAX), At(9999, 12, 31, 23, 59, 59));
  EXPECT_EQ(At(2024, 1, 1).AddSeconds(INT64_MIN), At(0, 1, 1));
  EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(INT64_MAX), At(9999, 12, 31, 23, 59, 59));
}

TEST(ManualClockTest, AdvancesAcrossMonthAndYearEnds) {
  ManualClock clock(At(2023, 12, 31, 23, 0, 0));
  clock.Advance(3600);
  EXPECT_EQ(clock.Now(), At(2024, 1, 1));
  // From January 1, 31 days lead to February 1 and 28 more to February 29, plus 5 seconds. Going
  // back 29 days and 5 seconds then ends on January 31.
  clock.Advance(31 * 86400 + 28 * 86400 + 5);
  EXPECT_EQ(clock.Now(), At(2024, 2, 29, 0, 0, 5));
  clock.Advance(-(29 * 86400 + 5));
  EXPECT_EQ(clock.Now(), At(2024, 1, 31));

  clock.Set(At(2030, 6, 30, 23, 59, 59));
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), At(2030, 7, 1));
}

TEST(ManualClockTest, RefusesAnInvalidTimeAndKeepsItsOwn) {
  LogCapture capture;
  // February 30 does not exist, so the clock starts at 1970-01-01 instead. A later Set with minute
  // 61 keeps the time already held, and the two refusals make the count of 2.
  ManualClock clock(At(2024, 2, 30));
  EXPECT_EQ(clock.Now(), At(1970, 1, 1));
  clock.Set(At(2024, 5, 5, 12));
  clock.Set(At(2024, 5, 5, 12, 61));
  EXPECT_EQ(clock.Now(), At(2024, 5, 5, 12));
  EXPECT_EQ(capture.Count("manual clock: refusing invalid time"), 2);
}

// Sets TZ for one test and restores the zone the process had.
class TimeZoneTest : public testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because setenv may invalidate the pointer from getenv. saved_ stays empty
    // if TZ was not set, so TearDown can tell an unset variable from an empty one.
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library has to read TZ again, or later tests could keep using this test's zone.
    tzset();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, SystemClockShowsTheLocalTimeOfTheZone) {
  // POSIX zone strings count hours west of UTC, so "UTC-3" is three hours ahead of UTC.
  const std::vector<std::pair<const char*, std::int64_t>> zones{{"UTC0", 0}, {"UTC-3", 3 * 3600}};
  SystemClock clock;
  for (const auto& [zone, offset] : zones) {
    SCOPED_TRACE(zone);
    UseZone(zone);
    // The clock is read between two calls of std::time, so a second that ticks over in the
    // meantime cannot fail the test. The local time must lie between both readings once the zone's
    // offset is added, which is 10800 seconds for UTC-3.
    const std::int64_t before = std::time(nullptr);
    const LocalDateTime now = clock.Now();
    const std::int64_t after = std::time(nullptr);
    EXPECT_TRUE(now.IsValid());
    EXPECT_GE(now.SecondsSinceEpoch(), before + offset);
    EXPECT_LE(now.SecondsSinceEpoch(), after + offset);
  }
}

}  // namespace
}  // namespace engine
