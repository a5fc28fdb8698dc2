/*
 * Writes floating-point values as their shortest round-trip text and reads text back as doubles.
 * The public functions use std::to_chars and std::from_chars where the library defines
 * __cpp_lib_to_chars, and otherwise the portable versions, which are compiled either way. The
 * portable writer finds the shortest digits by trial, lays them out both fixed and scientific, and
 * returns the shorter. Sign, nan, infinity and zero are settled first, so the digit code gets only
 * finite, positive magnitudes.
 */
#include "engine/math/NumberText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// The digits and decimal exponent of a value's shortest round-trip form: 1250 is "125", 3.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// A float has to be read back as a float: 0.1 read as a double differs from 0.1f, and the search
// would run on to needless digits.
template <typename Number>
Number ReadBack(const char* text) {
  if constexpr (sizeof(Number) == sizeof(float)) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// printf rounds correctly, so the first precision whose text reads back as the value gives the
// shortest digits, and the closest of that length.
template <typename Number>
Decimal ShortestDecimal(Number magnitude) {
  // 9 significant digits tell floats apart and 17 doubles, so the last precision is taken without
  // a match.
  constexpr int kMostDigits = sizeof(Number) == sizeof(float) ? 9 : 17;
  std::array<char, 48> text{};
  for (int digits = 1;; ++digits) {
    std::snprintf(text.data(), text.size(), "%.*e", digits - 1, static_cast<double>(magnitude));
    if (digits == kMostDigits || ReadBack<Number>(text.data()) == magnitude) break;
  }
  Decimal decimal;
  const char* cursor = text.data();
  for (; *cursor != 'e'; ++cursor) {
    if (*cursor != '.') decimal.digits += *cursor;
  }
  decimal.exponent = std::atoi(cursor + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string Scientific(const Decimal& decimal) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
  const int exponent = std::abs(decimal.exponent);
  text += decimal.exponent < 0 ? "e-" : "e+";
  if (exponent < 10) text += '0';
  return text + std::to_string(exponent);
}

// A whole number is written with all its digits, exact, not the shortest digits padded with zeros
// (947599936 stays so, not 947599940); it has as many digits either way.
std::string Fixed(const Decimal& decimal, double magnitude) {
  const int count = static_cast<int>(decimal.digits.size());
  // Digits "125" with exponent -3 get two zeros after the point: 0.00125.
  if (decimal.exponent < 0) return "0." + std::string(-decimal.exponent - 1, '0') + decimal.digits;
  if (decimal.exponent >= count - 1) {
    // The largest double has 309 digits before the point, which fits with the terminator.
    std::array<char, 320> whole{};
    std::snprintf(whole.data(), whole.size(), "%.0f", magnitude);
    return whole.data();
  }
  return decimal.digits.substr(0, decimal.exponent + 1) + "." + decimal.digits.substr(decimal.exponent + 1);
}

template <typename Number>
std::string PortableShortest(Number value) {
  // signbit also catches negative zero, written "-0", which a test for value < 0 would miss.
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const Decimal decimal = ShortestDecimal(std::fabs(value));
  const std::string fixed = Fixed(decimal, std::fabs(static_cast<double>(value)));
  const std::string scientific = Scientific(decimal);
  // A tie goes to fixed: 10000 stays, being as long as 1e+04, while 100000 becomes 1e+05.
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <typename Number>
std::string StandardShortest(Number value) {
#if defined(__cpp_lib_to_chars)
  std::array<char, 64> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
#else
  return PortableShortest(value);
#endif
}

}  // namespace

namespace portable {

std::string ShortestText(double value) { return PortableShortest(value); }
std::string ShortestText(float value) { return PortableShortest(value); }

std::optional<double> ReadDouble(std::string_view text) {
  // strtod would accept these forms, but from_chars does not.
  if (text.empty() || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string terminated(text);
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old ERANGE would refuse a good number.
  errno = 0;
  const double value = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size() || errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace portable

std::string ShortestText(double value) { return StandardShortest(value); }
std::string ShortestText(float value) { return StandardShortest(value); }

std::optional<double> ReadDouble(std::string_view text) {
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early counts as failure, so "1.5abc" gives nothing, not 1.5.
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
#else
  return portable::ReadDouble(text);
#endif
}

}  // namespace engine
