#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

// The one line a setter logs when it refuses a value and keeps the one it has:
// "<name> <value> refused: it must be <rule>", where the name says whose setting it is
// ("Gun magazineSize") and the value is written as std::to_string writes it. The value's text is
// only built for a refusal, so setters called every frame pay nothing for a value they accept.
namespace check {

// Log the refusal line and return false, for a setter that has tested the value itself.
bool Refuse(std::string_view name, float value, std::string_view rule);
bool Refuse(std::string_view name, int value, std::string_view rule);
// A value of several parts is written "(x, y)" or "(x, y, z)".
bool Refuse(std::string_view name, std::initializer_list<float> parts, std::string_view rule);
// Without a value: "<subject> refused: it must be <rule>".
bool Refuse(std::string_view subject, std::string_view rule);

// Return `ok`; when it is false, log as Refuse does.
bool Require(bool ok, std::string_view name, float value, std::string_view rule);
bool Require(bool ok, std::string_view name, int value, std::string_view rule);
bool Require(bool ok, std::string_view name, std::initializer_list<float> parts, std::string_view rule);
bool Require(bool ok, std::string_view subject, std::string_view rule);

// The common rules. Each refuses a value that is not finite too; `rule` is the text the line
// gives, since some settings word the same rule their own way.
bool RequireZeroOrMore(std::string_view name, float value, std::string_view rule = "0 or more");
bool RequireAboveZero(std::string_view name, float value, std::string_view rule = "above 0");
bool RequireWithinZeroToOne(std::string_view name, float value);

}  // namespace check
}  // namespace engine
