/*
 * Parses the script commands that act on the ads and analytics services. Each parser checks its
 * words at load time and returns an action that holds its own copy of the choice or name. The
 * services are looked up when the action runs, through the world in the context. Wrong words
 * therefore stop the script before it starts, while a missing ad or event fails at its own
 * command.
 */
#include "app/script/ServiceCommands.h"

#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "game/services/Services.h"
#include "sdk/ads/AppState.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/analytics/Analytics.h"

namespace app {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

game::Services& ServicesOf(const ScriptContext& context) { return context.world().Subsystem<game::Services>(); }

enum class AdButton { Close, Finish, Fail };

ScriptFailure PressAdButton(const ScriptContext& context, AdButton button) {
  sdk::MobileAds& ads = ServicesOf(context).ads();
  // Whether an ad is up depends on the frames run so far, so this can be checked only when the
  // command runs.
  if (!ads.shownAd()) return std::string("no ad is on screen");
  switch (button) {
    case AdButton::Close:
      ads.CloseShownAd();
      break;
    case AdButton::Finish:
      ads.FinishShownAd();
      break;
    case AdButton::Fail:
      ads.FailShownAd();
      break;
  }
  return std::nullopt;
}

// Whether the event file holds an event named `name`. The SDK writes one compact JSON object a
// line, its name first, so a line that starts with the name's member is that event.
bool EventRecorded(const std::filesystem::path& file, const std::string& name) {
  // The closing quote is part of the match, so looking for "level" does not accept an event named
  // "level_up".
  const std::string start = "{\"event\":\"" + name + "\"";
  // The file is read from its start on each check, so events added since an earlier check are
  // seen. A file that cannot be opened counts as holding no event.
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(start)) return true;
  }
  return false;
}

}  // namespace

ScriptParse ParseAppState(ScriptArguments& arguments) {
  const std::optional<std::string> state = arguments.Word("STATE");
  // When the word is missing, End is not called; either way error() holds the reason.
  if (!state || !arguments.End()) return arguments.error();
  if (*state != "background" && *state != "foreground") {
    return "STATE is background or foreground, not " + Quoted(*state);
  }
  const sdk::AppState reported = *state == "background" ? sdk::AppState::Background : sdk::AppState::Foreground;
  return [reported](ScriptContext& context) -> ScriptFailure {
    // This runs no frame itself, so a script needs a wait or frames command before it checks the
    // effect.
    ServicesOf(context).ads().appStateNotifier().Notify(reported);
    return std::nullopt;
  };
}

ScriptParse ParseAd(ScriptArguments& arguments) {
  const std::optional<std::string> action = arguments.Word("ACTION");
  if (!action || !arguments.End()) return arguments.error();
  // "close" keeps this initial value; the last branch below serves only to reject unknown words.
  AdButton button = AdButton::Close;
  if (*action == "finish") {
    button = AdButton::Finish;
  } else if (*action == "fail") {
    button = AdButton::Fail;
  } else if (*action != "close") {
    return "ACTION is close, finish or fail, not " + Quoted(*action);
  }
  return [button](ScriptContext& context) { return PressAdButton(context, button); };
}

ScriptParse ParseExpectEvent(ScriptArguments& arguments) {
  const std::optional<std::string> name = arguments.Word("NAME");
  if (!name || !arguments.End()) return arguments.error();
  return [name = *name](ScriptContext& context) -> ScriptFailure {
    const std::filesystem::path& file = ServicesOf(context).analytics().eventFile();
    // An empty path means there is no record to search, which is reported apart from an event that
    // was not found.
    if (file.empty()) return std::string("this run records no analytics events: it has no data folder");
    if (EventRecorded(file, name)) return std::nullopt;
    return "no event named " + Quoted(name) + " has been written to " + file.string();
  };
}

}  // namespace app
