#include "engine/platform/LocalDateTime.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 0;
constexpr int kLastYear = 9999;

constexpr bool IsLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int DaysInMonth(int year, int month) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Floor division; the calendar arithmetic below needs it for dates before its reference points.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to the given proleptic Gregorian date (H. Hinnant's days_from_civil).
// Counting eras of 400 years keeps every step exact for any year an int can hold.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month, day;
};

// The inverse of DaysFromCivil (civil_from_days).
constexpr CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr std::int64_t kFirstSecond = DaysFromCivil(kFirstYear, 1, 1) * kSecondsPerDay;
constexpr std::int64_t kLastSecond = DaysFromCivil(kLastYear + 1, 1, 1) * kSecondsPerDay - 1;

// Reads `count` decimal digits at `text[at]`; nullopt if any of them is not a digit.
std::optional<int> ReadDigits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool LocalDateTime::IsValid() const {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

std::string LocalDateTime::ToText() const {
  // Sized for six ints at their widest, so even fields out of range are written whole.
  std::array<char, 80> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                hour, minute, second);
  return buffer.data();
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
  constexpr std::string_view kLayout = "YYYY-MM-DD HH:MM:SS";
  if (text.size() != kLayout.size()) return std::nullopt;
  for (std::size_t i = 0; i < kLayout.size(); ++i) {
    const bool separator = kLayout[i] == '-' || kLayout[i] == ' ' || kLayout[i] == ':';
    if (separator && text[i] != kLayout[i]) return std::nullopt;
  }
  auto year = ReadDigits(text, 0, 4), month = ReadDigits(text, 5, 2), day = ReadDigits(text, 8, 2);
  auto hour = ReadDigits(text, 11, 2), minute = ReadDigits(text, 14, 2);
  auto second = ReadDigits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  LocalDateTime result{*year, *month, *day, *hour, *minute, *second};
  if (!result.IsValid()) return std::nullopt;
  return result;
}

std::int64_t LocalDateTime::SecondsSinceEpoch() const {
  const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
  const std::int64_t carriedYear = year + FloorDiv(monthIndex, 12);
  const int normalMonth = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
  const std::int64_t days = DaysFromCivil(carriedYear, normalMonth, 1) + day - 1;
  return days * kSecondsPerDay + static_cast<std::int64_t>(hour) * 3600 +
         static_cast<std::int64_t>(minute) * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(std::int64_t seconds) {
  seconds = std::clamp(seconds, kFirstSecond, kLastSecond);
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  LocalDateTime result;
  result.year = static_cast<int>(date.year);
  result.month = date.month;
  result.day = date.day;
  result.hour = static_cast<int>(secondOfDay / 3600);
  result.minute = static_cast<int>(secondOfDay / 60 % 60);
  result.second = static_cast<int>(secondOfDay % 60);
  return result;
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
  // Holding the offset to the range's width keeps the sum far from overflow, even for fields out
  // of range; the result is held to the range afterwards.
  constexpr std::int64_t kWidth = kLastSecond - kFirstSecond;
  return FromSecondsSinceEpoch(SecondsSinceEpoch() + std::clamp(seconds, -kWidth, kWidth));
}

}  // namespace engine
