/*
 * Turns one script line into an action to run later, or into the reason it is wrong. The first
 * word selects an entry of a fixed table, and that entry's parser reads the rest of the line.
 * Parsing does not touch the game; the action receives the running game when it is called. Callers
 * tell the outcomes apart by the fields of the result: an error, an action, or neither for a blank
 * line or a comment.
 */
#include "app/script/ScriptCommand.h"

#include <algorithm>
#include <array>

#include "app/script/ServiceCommands.h"
#include "app/script/StateCommands.h"
#include "app/script/TimeCommands.h"
#include "app/script/TouchCommands.h"
#include "app/script/WidgetCommands.h"

namespace app {
namespace {

// Names are compared whole, so "click" and "click-bound" do not clash and their order does not
// affect the lookup. The table lasts as long as the program, which keeps the span given out by
// ScriptCommandKinds valid.
constexpr std::array kCommands = {
    ScriptCommandKind{"wait", "wait SECONDS", "run ceil(SECONDS / frame time) frames", ParseWait},
    ScriptCommandKind{"frames", "frames N", "run N frames", ParseFrames},
    ScriptCommandKind{"click", "click PATH", "press the Button on the object at PATH", ParseClick},
    ScriptCommandKind{"click-bound", "click-bound OPERATION",
                      "press the one usable Button bound to OPERATION", ParseClickBound},
    ScriptCommandKind{"type", "type PATH TEXT", "type TEXT into the InputField at PATH and leave it", ParseType},
    ScriptCommandKind{"expect-text", "expect-text PATH TEXT", "the Text (or InputField) at PATH shows TEXT",
                      ParseExpectText},
    ScriptCommandKind{"expect-active", "expect-active PATH true|false", "PATH is active in the hierarchy",
                      ParseExpectActive},
    ScriptCommandKind{"expect-interactable", "expect-interactable PATH true|false",
                      "the Button, Toggle or InputField at PATH is interactable", ParseExpectInteractable},
    ScriptCommandKind{"expect-scene", "expect-scene NAME", "the active scene is NAME", ParseExpectScene},
    ScriptCommandKind{"expect-pref", "expect-pref KEY VALUE",
                      "KEY holds the integer VALUE, or the text VALUE (absent reads as 0 and \"\")", ParseExpectPref},
    ScriptCommandKind{"set-pref", "set-pref KEY VALUE", "store VALUE: an integer literal as an integer, else a text",
                      ParseSetPref},
    ScriptCommandKind{"set-clock", "set-clock YYYY-MM-DD HH:MM:SS", "the wall clock shows that local time",
                      ParseSetClock},
    ScriptCommandKind{"expect-log", "expect-log TEXT", "a line containing TEXT was logged in this run", ParseExpectLog},
    ScriptCommandKind{"press", "press NAME", "press the touch button NAME (from the next frame)", ParsePress},
    ScriptCommandKind{"release", "release NAME", "let go of the touch button NAME", ParseRelease},
    ScriptCommandKind{"hold", "hold NAME SECONDS", "press the touch button NAME, wait SECONDS, let go", ParseHold},
    ScriptCommandKind{"drag", "drag DX DY", "drag the touch look zone by DX, DY pixels", ParseDrag},
    ScriptCommandKind{"app-state", "app-state background|foreground",
                      "the app leaves the screen or returns to it", ParseAppState},
    ScriptCommandKind{"ad", "ad close|finish|fail",
                      "close the full-screen ad on screen, run its countdown to the end, or make it fail", ParseAd},
    ScriptCommandKind{"expect-event", "expect-event NAME", "an analytics event named NAME was written in this run",
                      ParseExpectEvent},
};

}  // namespace

std::string_view TrimScriptLine(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // A kept character exists at this point, so the second search cannot fail. With two spaces,
  // "wait 1" and a carriage return, first is 2 and last is 7, which gives 6 characters.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::span<const ScriptCommandKind> ScriptCommandKinds() { return kCommands; }

ScriptLine ParseScriptLine(std::string_view text) {
  text = TrimScriptLine(text);
  ScriptLine line;
  if (text.empty() || text.front() == '#') return line;
  // A command without arguments has no space to find, and the search then gives npos; min turns
  // that into the full length.
  const std::string_view name = text.substr(0, std::min(text.find_first_of(" \t"), text.size()));
  // Set before the lookup, so that the result carries the name even when the command is unknown or
  // its arguments are wrong.
  line.command = name;
  const auto kind = std::find_if(kCommands.begin(), kCommands.end(), [&](const auto& k) { return k.name == name; });
  if (kind == kCommands.end()) {
    line.error = "unknown command \"" + line.command + "\"";
    return line;
  }
  // The arguments still begin with the separating space, which the readers skip. They are a view
  // of the caller's text, so an action must own whatever it keeps from them.
  ScriptArguments arguments(text.substr(name.size()));
  ScriptParse parsed = kind->parse(arguments);
  // The variant's string alternative means the parser refused the arguments; the usage is added
  // here so that parsers need not repeat it.
  if (auto* error = std::get_if<std::string>(&parsed)) {
    line.error = *error + " (usage: " + std::string(kind->usage) + ")";
  } else {
    line.action = std::move(std::get<ScriptAction>(parsed));
  }
  return line;
}

}  // namespace app
