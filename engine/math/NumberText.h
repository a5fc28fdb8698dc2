#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Floating-point numbers as text, the same on every platform: std::to_chars and std::from_chars
// where the standard library has them for floating point, and an equivalent built on snprintf
// and strtod where it does not (the browser's libc++).

// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter
// (10 as "10", 2.5 as "2.5", 1e+20 as "1e+20"), as std::to_chars writes it.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The number `text` spells in full, in std::from_chars' general form (no leading '+' or blanks,
// no hexadecimal); nothing when it spells none or one out of range.
std::optional<double> ReadDouble(std::string_view text);

// The snprintf and strtod versions, built on every platform so that tests compare them with the
// standard library's.
namespace portable {
std::string ShortestText(double value);
std::string ShortestText(float value);
std::optional<double> ReadDouble(std::string_view text);
}  // namespace portable

}  // namespace engine
