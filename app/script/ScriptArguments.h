#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Reads the arguments of one script line, left to right. A word ends at the next space; a word
// wrapped in double quotes may hold spaces. A text takes the rest of the line, spaces included;
// wrapped in double quotes, it is what lies between them, so it may be empty or keep spaces at
// its ends. Each read that fails leaves the reason in error().
class ScriptArguments {
 public:
  explicit ScriptArguments(std::string_view arguments) : rest_(arguments) {}

  // A single word, such as an object path or a key.
  std::optional<std::string> Word(std::string_view what);
  // The rest of the line.
  std::optional<std::string> Text(std::string_view what);
  // Whether the last Text() was wrapped in quotes.
  bool textWasQuoted() const { return textWasQuoted_; }
  std::optional<bool> Bool(std::string_view what);
  // A whole number from `min` to `max`.
  std::optional<std::int64_t> Integer(std::string_view what, std::int64_t min, std::int64_t max);
  // A finite number from 0 to `max`.
  std::optional<double> Seconds(std::string_view what, double max);
  // Any finite number.
  std::optional<double> Number(std::string_view what);
  // True when nothing but spaces is left; otherwise the leftover is the error.
  bool End();

  const std::string& error() const { return error_; }

 private:
  void SkipSpaces();
  void Fail(std::string error);

  std::string_view rest_;
  std::string error_;
  bool textWasQuoted_ = false;
};

// Whether `text` is a whole number (an optional minus, then digits); `value` gets it when it fits
// an int. A number written like an integer that does not fit is reported as out of range.
enum class IntegerLiteral { NotInteger, Fits, OutOfRange };
IntegerLiteral ReadIntLiteral(std::string_view text, int& value);

}  // namespace app
