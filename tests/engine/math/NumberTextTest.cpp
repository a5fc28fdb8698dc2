/*
 * Holds the portable conversions between numbers and text to the results of std::to_chars and
 * std::from_chars. Two helpers wrap the standard functions; the tests send chosen and random
 * values through both sides and expect the same text, or the same acceptance and the same value.
 */
#include "engine/math/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Without a format, to_chars gives the shortest text that reads back as the same value. That is at
// most 24 characters for a double, so 64 are enough. No terminator is written, so the end comes
// from the returned pointer.
template <typename Number>
std::string StandardText(Number value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// The whole text has to be a number. from_chars stops at the first character it cannot use, so
// "1.5x" reads as 1.5 and is turned down because the end was not reached.
std::optional<double> StandardRead(std::string_view text) {
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(NumberTextTest, PortableShortestTextIsTheStandardLibrarysForChosenAndRandomValues) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold; it becomes 9007199254740992.
  std::vector<double> doubles = {0.0, -0.0, 1, 10, 100, 2.5, 0.1, 0.3, 1.0 / 3, 12.5, 1e20, 1e21, 1e-5,
                                 123456.789, 1e15, 1e16, 1e17, 5e-324, 1.7976931348623157e308, -42.25,
                                 0.001, 1234567, 9007199254740993.0, std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
  std::vector<float> floats = {0.0f, 1, 100, 12.5f, 33.333332f, 0.1f, 66.66667f, 1e10f, 3.4028235e38f,
                               1e-45f, -7.75f, 16777216.0f, 1e-7f};
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 5000; ++i) {
    // Random bits spread over the whole range of exponents; patterns that make an infinity or NaN
    // are skipped. The quotients add everyday decimals, 0 to 999.99 and 0 to 9999.9.
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) doubles.push_back(value);
    doubles.push_back(static_cast<double>(random() % 100000) / 100.0);
    floats.push_back(static_cast<float>(random() % 100000) / 10.0f);
    const auto floatBits = static_cast<std::uint32_t>(bits);
    float single = 0;
    std::memcpy(&single, &floatBits, sizeof single);
    if (std::isfinite(single)) floats.push_back(single);
  }
  for (const double value : doubles) EXPECT_EQ(portable::ShortestText(value), StandardText(value)) << value;
  for (const float value : floats) EXPECT_EQ(portable::ShortestText(value), StandardText(value)) << value;
  EXPECT_EQ(ShortestText(2.5), "2.5");
  EXPECT_EQ(ShortestText(12.5f), "12.5");
}

TEST(NumberTextTest, PortableReadAcceptsAndRefusesWhatFromCharsDoes) {
  const std::vector<std::string> texts = {"0", "-0", "2.5", "10", "1e3", "1E-3", "-7.25", ".5", "5.", "0.1",
                                          "1e400", "", "+1", " 1", "1 ", "abc", "1.5x", "0x10", "1e", "-",
                                          "inf", "nan", "1.7976931348623157e308", "12,5"};
  for (const std::string& text : texts) {
    const std::optional<double> standard = StandardRead(text);
    const std::optional<double> portable = portable::ReadDouble(text);
    // Ends the test on a mismatch, since the next lines read both values. NaN is left out there
    // because it does not equal itself.
    ASSERT_EQ(portable.has_value(), standard.has_value()) << '"' << text << '"';
    if (standard && !std::isnan(*standard)) {
      EXPECT_EQ(*portable, *standard) << text;
    }
    EXPECT_EQ(ReadDouble(text).has_value(), standard.has_value()) << text;
  }
}

}  // namespace
}  // namespace engine
