#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptContext.h"

namespace app {

// How a script run ended: the summary line when every command passed, else the failure line.
struct ScriptOutcome {
  bool passed = false;
  std::string report;
};

// A script of commands, one a line (see ScriptCommandKinds), parsed whole before anything runs so
// that a bad line stops the run before its first frame. Messages name the script as it was given.
class ScriptRunner {
 public:
  static ScriptRunner FromText(std::string name, std::string_view text);
  // A file that cannot be read gives a runner with that one error.
  static ScriptRunner FromFile(const std::filesystem::path& file);

  // Each line that does not parse, as "script NAME:LINE: <line>: <why>".
  const std::vector<std::string>& errors() const { return errors_; }
  std::size_t commandCount() const { return commands_.size(); }

  // Runs the commands in order, stopping at the first failure, reported as
  // "script NAME:LINE: <line>: <what was found>". A passing run reports
  // "script NAME passed: N commands, F frames", counting the frames the commands ran.
  // A runner with errors runs nothing.
  ScriptOutcome Run(ScriptContext& context) const;

 private:
  struct Command {
    int line;
    std::string text;
    ScriptAction action;
  };

  explicit ScriptRunner(std::string name) : name_(std::move(name)) {}
  std::string Located(int line, std::string_view text, std::string_view message) const;

  std::string name_;
  std::vector<Command> commands_;
  std::vector<std::string> errors_;
};

}  // namespace app
