/*
 * Turns a failed check of a setting into one error line and a false result. The rule helpers test
 * the value and hand the outcome to Require, which returns true at once or calls the matching
 * Refuse; that writes the value as text and ends in LogRefusal. The value itself is never changed
 * here, so the calling setter must act on the false.
 */
#include "engine/platform/ValueCheck.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace engine::check {
namespace {

bool LogRefusal(std::string_view subject, std::string_view rule) {
  std::string line(subject);
  line.append(" refused: it must be ").append(rule);
  log::Error(line);
  return false;
}

// Joins name and value into one subject, so "Gun magazineSize" and "0" start the line as "Gun
// magazineSize 0 refused".
bool LogRefusal(std::string_view name, std::string_view value, std::string_view rule) {
  std::string subject(name);
  subject.append(" ").append(value);
  return LogRefusal(subject, rule);
}

std::string Written(std::initializer_list<float> parts) {
  std::string text = "(";
  for (const float part : parts) {
    // The text starts as "(", so a size above 1 means a part is already written: {1, 2} gives
    // "(1.000000, 2.000000)".
    if (text.size() > 1) text += ", ";
    text += std::to_string(part);
  }
  return text + ")";
}

}  // namespace

bool Refuse(std::string_view name, float value, std::string_view rule) {
  return LogRefusal(name, std::to_string(value), rule);
}

bool Refuse(std::string_view name, int value, std::string_view rule) {
  return LogRefusal(name, std::to_string(value), rule);
}

bool Refuse(std::string_view name, std::initializer_list<float> parts, std::string_view rule) {
  return LogRefusal(name, Written(parts), rule);
}

bool Refuse(std::string_view subject, std::string_view rule) { return LogRefusal(subject, rule); }

bool Require(bool ok, std::string_view name, float value, std::string_view rule) {
  return ok || Refuse(name, value, rule);
}

bool Require(bool ok, std::string_view name, int value, std::string_view rule) {
  return ok || Refuse(name, value, rule);
}

bool Require(bool ok, std::string_view name, std::initializer_list<float> parts, std::string_view rule) {
  return ok || Refuse(name, parts, rule);
}

bool Require(bool ok, std::string_view subject, std::string_view rule) { return ok || Refuse(subject, rule); }

bool RequireZeroOrMore(std::string_view name, float value, std::string_view rule) {
  // Infinity would pass the comparison alone, so isfinite has to turn it away.
  return Require(std::isfinite(value) && value >= 0, name, value, rule);
}

bool RequireAboveZero(std::string_view name, float value, std::string_view rule) {
  return Require(std::isfinite(value) && value > 0, name, value, rule);
}

bool RequireWithinZeroToOne(std::string_view name, float value) {
  return Require(std::isfinite(value) && value >= 0 && value <= 1, name, value, "within 0..1");
}

}  // namespace engine::check
