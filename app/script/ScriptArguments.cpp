/*
 * Splits the argument text of a script line into typed values. A view of the unread text shrinks
 * from the front with each read, so the order of the calls is the order of the arguments. The
 * typed readers, apart from Text, take a word first and then convert it whole. A failed read
 * returns nullopt and records a message, and a parser finishes with End to reject leftovers.
 */
#include "app/script/ScriptArguments.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/math/NumberText.h"

namespace app {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool LooksLikeInteger(std::string_view text) {
  // A lone "-" is empty after this and is refused below, as it has no digits.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

IntegerLiteral ReadIntLiteral(std::string_view text, int& value) {
  if (!LooksLikeInteger(text)) return IntegerLiteral::NotInteger;
  int parsed = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The text is known to be digits by now, so a failure means its size: with a 32-bit int,
  // 2147483647 fits and 2147483648 does not. The caller's value stays untouched unless the number
  // fits.
  if (fault != std::errc() || end != text.data() + text.size()) return IntegerLiteral::OutOfRange;
  value = parsed;
  return IntegerLiteral::Fits;
}

void ScriptArguments::SkipSpaces() {
  while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
}

void ScriptArguments::Fail(std::string error) {
  // The first reason is kept, so a later failure cannot hide the one that caused it.
  if (error_.empty()) error_ = std::move(error);
}

std::optional<std::string> ScriptArguments::Word(std::string_view what) {
  SkipSpaces();
  if (rest_.empty()) {
    Fail("missing " + std::string(what));
    return std::nullopt;
  }
  if (rest_.front() == '"') {
    const auto close = rest_.find('"', 1);
    if (close == std::string_view::npos) {
      Fail(std::string(what) + " has no closing quote");
      return std::nullopt;
    }
    std::string word(rest_.substr(1, close - 1));
    rest_.remove_prefix(close + 1);
    // Without this check, "a b"c would be split silently into the words a b and c.
    if (!rest_.empty() && !IsSpace(rest_.front())) {
      Fail(std::string(what) + " runs on after its closing quote");
      return std::nullopt;
    }
    return word;
  }
  std::size_t length = 0;
  while (length < rest_.size() && !IsSpace(rest_[length])) ++length;
  std::string word(rest_.substr(0, length));
  rest_.remove_prefix(length);
  return word;
}

std::optional<std::string> ScriptArguments::Text(std::string_view what) {
  SkipSpaces();
  std::string_view text = rest_;
  rest_ = {};
  // The size check keeps a lone quote, which is both front and back, from counting as a quoted
  // text. Quotes further in are kept as they are: "a" or "b" in full gives a" or "b.
  textWasQuoted_ = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  if (textWasQuoted_) return std::string(text.substr(1, text.size() - 2));
  if (text.empty()) {
    Fail("missing " + std::string(what) + " (write \"\" for an empty text)");
    return std::nullopt;
  }
  return std::string(text);
}

std::optional<bool> ScriptArguments::Bool(std::string_view what) {
  const std::optional<std::string> word = Word(what);
  if (!word) return std::nullopt;
  if (*word == "true") return true;
  if (*word == "false") return false;
  Fail(std::string(what) + " is true or false, not \"" + *word + "\"");
  return std::nullopt;
}

std::optional<std::int64_t> ScriptArguments::Integer(std::string_view what, std::int64_t min, std::int64_t max) {
  const std::optional<std::string> word = Word(what);
  if (!word) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, fault] = std::from_chars(word->data(), word->data() + word->size(), value);
  // from_chars stops at the first character it cannot use, so 12x would read as 12 if the end were
  // not compared too. Both limits are allowed values.
  if (fault != std::errc() || end != word->data() + word->size() || value < min || value > max) {
    Fail(std::string(what) + " is a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
         ", not \"" + *word + "\"");
    return std::nullopt;
  }
  return value;
}

std::optional<double> ScriptArguments::Seconds(std::string_view what, double max) {
  const std::optional<std::string> word = Word(what);
  if (!word) return std::nullopt;
  const std::optional<double> value = engine::ReadDouble(*word);
  // NaN is neither below 0 nor above the maximum, so the range tests alone would let it through.
  if (!value || !std::isfinite(*value) || *value < 0 || *value > max) {
    Fail(std::string(what) + " is a number of seconds from 0 to " + std::to_string(static_cast<std::int64_t>(max)) +
         ", not \"" + *word + "\"");
    return std::nullopt;
  }
  return value;
}

std::optional<double> ScriptArguments::Number(std::string_view what) {
  const std::optional<std::string> word = Word(what);
  if (!word) return std::nullopt;
  const std::optional<double> value = engine::ReadDouble(*word);
  if (!value || !std::isfinite(*value)) {
    Fail(std::string(what) + " is a number, not \"" + *word + "\"");
    return std::nullopt;
  }
  return value;
}

bool ScriptArguments::End() {
  SkipSpaces();
  if (rest_.empty()) return true;
  // If an earlier read has failed, its message stays and this one is dropped.
  Fail("unexpected \"" + std::string(rest_) + "\" at the end");
  return false;
}

}  // namespace app
