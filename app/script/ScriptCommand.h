#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/script/ScriptArguments.h"
#include "app/script/ScriptContext.h"

namespace app {

// Carries out one parsed command against a running game.
using ScriptAction = std::function<ScriptFailure(ScriptContext&)>;
// A command's arguments turned into its action, or the reason they are wrong.
using ScriptParse = std::variant<ScriptAction, std::string>;
using ScriptParser = ScriptParse (*)(ScriptArguments&);

// One entry of the command table: adding a command is one parser and one entry.
struct ScriptCommandKind {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;  // for --help
  ScriptParser parse;
};

// Every command a script may use, in the order --help lists them.
std::span<const ScriptCommandKind> ScriptCommandKinds();

// One line of a script, parsed. A blank line or a comment (its first character past the spaces
// is '#') has no command; a line that does not parse has the reason in `error`.
struct ScriptLine {
  std::string command;
  ScriptAction action;
  std::string error;
};
ScriptLine ParseScriptLine(std::string_view text);
// The line without the spaces, tabs and carriage returns at its ends, as messages quote it.
std::string_view TrimScriptLine(std::string_view text);

}  // namespace app
