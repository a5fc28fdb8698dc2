/*
 * Parses a whole script into a list of commands and runs them in order against a context. Parsing
 * carries on past a bad line to collect all the errors, and a single one is enough to keep Run
 * from starting.
 */
#include "app/script/ScriptRunner.h"

#include <fstream>
#include <sstream>

namespace app {

ScriptRunner ScriptRunner::FromText(std::string name, std::string_view text) {
  ScriptRunner runner(std::move(name));
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = TrimScriptLine(text.substr(0, end));
    // Without a final newline the last line ends the loop here; with one, no extra empty line is
    // produced.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank lines and comments count too, so the numbers match the file.
    ++lineNumber;
    ScriptLine parsed = ParseScriptLine(line);
    if (!parsed.error.empty()) {
      runner.errors_.push_back(runner.Located(lineNumber, line, parsed.error));
    } else if (parsed.action) {
      // The line is copied because FromFile's text is gone once it returns.
      runner.commands_.push_back({lineNumber, std::string(line), std::move(parsed.action)});
    }
  }
  return runner;
}

ScriptRunner ScriptRunner::FromFile(const std::filesystem::path& file) {
  // Binary mode may leave carriage returns in the text; TrimScriptLine removes them from the line
  // ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ScriptRunner runner(file.string());
    runner.errors_.push_back("script " + file.string() + ": cannot be read");
    return runner;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(file.string(), text.str());
}

std::string ScriptRunner::Located(int line, std::string_view text, std::string_view message) const {
  return "script " + name_ + ":" + std::to_string(line) + ": " + std::string(text) + ": " + std::string(message);
}

ScriptOutcome ScriptRunner::Run(ScriptContext& context) const {
  if (!errors_.empty()) return {false, errors_.front()};
  // The context may have run frames before this script, so the report uses the difference.
  const std::int64_t framesBefore = context.framesRun();
  for (const Command& command : commands_) {
    if (ScriptFailure failure = command.action(context)) return {false, Located(command.line, command.text, *failure)};
  }
  return {true, "script " + name_ + " passed: " + std::to_string(commands_.size()) + " commands, " +
                    std::to_string(context.framesRun() - framesBefore) + " frames"};
}

}  // namespace app
