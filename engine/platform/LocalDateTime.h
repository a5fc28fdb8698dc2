#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time of day, as the player's clock shows it. Local time is treated as
// a timeline of its own: every day has 86400 seconds and no time zone or daylight saving shift is
// applied, so stored texts compare and subtract the same way on every device. Years run from
// 0000 to 9999, the range the stored text can hold; arithmetic past either end stops at it.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // Field order makes the member-wise comparison the chronological one.
  constexpr auto operator<=>(const LocalDateTime&) const = default;

  // True when every field is in range: a real calendar day (leap years included), 00:00:00 to
  // 23:59:59, year 0000 to 9999.
  bool IsValid() const;

  // "YYYY-MM-DD HH:MM:SS", independent of the locale. This text is what the game stores.
  std::string ToText() const;
  // Reads exactly the text ToText writes; anything else (other separators, missing zeros,
  // out-of-range fields, surrounding text) gives nullopt.
  static std::optional<LocalDateTime> Parse(std::string_view text);

  // Seconds since 1970-01-01 00:00:00 on the local timeline. Fields out of range carry over
  // (month 13 is January of the next year, day 0 the last day of the month before).
  std::int64_t SecondsSinceEpoch() const;
  // The inverse of SecondsSinceEpoch, held to 0000-01-01 00:00:00 .. 9999-12-31 23:59:59.
  static LocalDateTime FromSecondsSinceEpoch(std::int64_t seconds);
  // This time moved by `seconds` (negative moves back), held to the same range.
  LocalDateTime AddSeconds(std::int64_t seconds) const;
};

}  // namespace engine
