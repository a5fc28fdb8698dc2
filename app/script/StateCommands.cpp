/*
 * Parses the script commands that check or change the scene, preferences, wall clock and log.
 * Arguments are read and converted at load time, and the returned actions own their values, since
 * they run after the script's text may be gone. The two preference commands share one parser,
 * which settles whether a value is an integer or a text. That type is kept through storing,
 * comparing and reporting, so a mismatch of type alone fails a check.
 */
#include "app/script/StateCommands.h"

#include <string>
#include <variant>

#include "engine/core/World.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A preference value as a script writes it: an integer, or a text.
using PrefValue = std::variant<int, std::string>;

// Reads KEY and VALUE; nullopt, with the reason in `error`, when they do not fit.
std::optional<std::pair<std::string, PrefValue>> ReadKeyAndValue(ScriptArguments& arguments, std::string& error) {
  const std::optional<std::string> key = arguments.Word("KEY");
  // Text is not read when KEY is missing, so the error names KEY.
  const std::optional<std::string> value = key ? arguments.Text("VALUE") : std::nullopt;
  if (!value) {
    error = arguments.error();
    return std::nullopt;
  }
  // Quotes settle the type before the digits are looked at: "7" in quotes is a text, a bare 7 an
  // integer.
  if (arguments.textWasQuoted()) return std::pair{*key, PrefValue(*value)};
  int number = 0;
  switch (ReadIntLiteral(*value, number)) {
    case IntegerLiteral::Fits:
      return std::pair{*key, PrefValue(number)};
    // Refused instead of falling back to a text, which would quietly change the type of a number
    // with a digit too many.
    case IntegerLiteral::OutOfRange:
      error = "VALUE " + *value + " is outside the integer range; quote it to mean a text";
      return std::nullopt;
    case IntegerLiteral::NotInteger:
      break;
  }
  return std::pair{*key, PrefValue(*value)};
}

// What the store holds under `key`, as a script would write it; nullopt when the key is absent.
std::optional<PrefValue> Stored(const engine::PreferenceStore& prefs, const std::string& key) {
  // An absent key must be ruled out first, as it would give back both defaults below and pass for
  // an integer.
  if (!prefs.HasKey(key)) return std::nullopt;
  // A key that holds a text gives it whatever the default; one that holds an integer gives the default.
  const std::string text = prefs.GetString(key, "0");
  // Two defaults are needed because a text may equal one of them. A stored text "0" gives "0"
  // twice and is a text; a stored integer 7 gives "0" and then "1", so it is read as an integer.
  if (text == prefs.GetString(key, "1")) return PrefValue(text);
  return PrefValue(prefs.GetInt(key));
}

std::string Describe(const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value)) return "the integer " + std::to_string(*number);
  return "the text " + Quoted(std::get<std::string>(value));
}

ScriptFailure ExpectPref(const ScriptContext& context, const std::string& key, const PrefValue& expected) {
  const std::optional<PrefValue> stored = Stored(context.world().prefs(), key);
  if (!stored) {
    // These are the values a game reads from an absent key. The quoted text "0" is not one of
    // them, so expecting it here fails.
    const bool readsAsExpected = expected == PrefValue(0) || expected == PrefValue(std::string());
    if (readsAsExpected) return std::nullopt;
    return Quoted(key) + " is not stored";
  }
  // Variants are equal only if they hold the same type, so the integer 7 does not match the text
  // "7"; Describe names the type to make that visible.
  if (*stored == expected) return std::nullopt;
  return Quoted(key) + " holds " + Describe(*stored);
}

ScriptFailure SetPref(const ScriptContext& context, const std::string& key, const PrefValue& value) {
  engine::PreferenceStore& prefs = context.world().prefs();
  if (const int* number = std::get_if<int>(&value)) {
    prefs.SetInt(key, *number);
  } else {
    prefs.SetString(key, std::get<std::string>(value));
  }
  return std::nullopt;
}

// The command is a template argument, so the checking and the storing version get the same reading
// of KEY and VALUE and cannot drift apart.
template <ScriptFailure (*Run)(const ScriptContext&, const std::string&, const PrefValue&)>
ScriptParse ParseKeyAndValue(ScriptArguments& arguments) {
  std::string error;
  auto keyAndValue = ReadKeyAndValue(arguments, error);
  if (!keyAndValue) return error;
  return [key = std::move(keyAndValue->first), value = std::move(keyAndValue->second)](ScriptContext& context) {
    return Run(context, key, value);
  };
}

}  // namespace

ScriptParse ParseExpectScene(ScriptArguments& arguments) {
  const std::optional<std::string> name = arguments.Word("NAME");
  if (!name || !arguments.End()) return arguments.error();
  return [name = *name](ScriptContext& context) -> ScriptFailure {
    const engine::World& world = context.world();
    if (world.activeSceneName() == name) return std::nullopt;
    // The note tells the script's writer that the check may simply have come a frame too early.
    return "the scene is " + Quoted(world.activeSceneName()) +
           (world.sceneSwitchPending() ? " (a switch is due at the end of the next frame)" : "");
  };
}

ScriptParse ParseExpectPref(ScriptArguments& arguments) { return ParseKeyAndValue<ExpectPref>(arguments); }

ScriptParse ParseSetPref(ScriptArguments& arguments) { return ParseKeyAndValue<SetPref>(arguments); }

ScriptParse ParseSetClock(ScriptArguments& arguments) {
  // The time holds a space, so Word would stop after the date; Text takes both parts, quoted or
  // not.
  const std::optional<std::string> text = arguments.Text("YYYY-MM-DD HH:MM:SS");
  if (!text) return arguments.error();
  const std::optional<engine::LocalDateTime> time = engine::LocalDateTime::Parse(*text);
  if (!time) return Quoted(*text) + " is not a local time YYYY-MM-DD HH:MM:SS";
  return [time = *time](ScriptContext& context) -> ScriptFailure {
    // The clock belongs to the run and not to the script, so its absence shows up only here.
    if (!context.clock()) return std::string("this run's wall clock cannot be set");
    context.clock()->Set(time);
    return std::nullopt;
  };
}

ScriptParse ParseExpectLog(ScriptArguments& arguments) {
  const std::optional<std::string> text = arguments.Text("TEXT");
  if (!text) return arguments.error();
  // Every line contains the empty text, so such a check could never fail.
  if (text->empty()) return std::string("TEXT is empty");
  return [text = *text](ScriptContext& context) -> ScriptFailure {
    if (context.log().Contains(text)) return std::nullopt;
    // "It" is the expected text, which the runner's message already quotes as part of the line.
    return "no line containing it has been logged";
  };
}

}  // namespace app
