/*
 * Turns the program's arguments into a filled CommandLine or an exit code. AddFlags has to run
 * first: it declares the flags on the CLI11 app and binds them to fields of line, so
 * ParseCommandLine only starts the parser and the values land there. Both objects must therefore
 * outlive the parse. Checks on the raw text, and the needs and excludes links between flags, make
 * the parser throw on a bad command line, which ends as one line on errors and kUsageError.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/HeadlessRun.h"
#include "app/Settings.h"
#include "app/script/ScriptCommand.h"

namespace app {
namespace {

// Checks the text itself, before CLI11 converts it, so that a value out of range or not a number
// is said plainly rather than as a conversion failure with the type's own bounds.
template <class Number>
CLI::Validator WholeNumber(Number lowest, Number highest = std::numeric_limits<Number>::max()) {
  std::string rule = "must be a whole number from " + std::to_string(lowest);
  // The upper bound is named only when the caller narrowed it, so --frames reads "from 0" without
  // the largest 64-bit number behind it.
  if (highest != std::numeric_limits<Number>::max()) rule += " to " + std::to_string(highest);
  // The lambda captures by copy because the validator is kept in the option and runs long after
  // this function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        Number value{};
        // from_chars reports overflow as a fault and stops at the first character it cannot use,
        // so "12x" fails the end test. For an unsigned type it accepts no minus sign, so a seed of
        // "-1" is refused instead of wrapping round to a huge number.
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whole = fault == std::errc{} && end == text.data() + text.size();
        return whole && value >= lowest && value <= highest ? "" : rule;
      },
      "");
}

CLI::Validator PositiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        try {
          std::size_t used = 0;
          // stod throws on text that is no number or is out of range, and the empty catch lets
          // both reach the common message below. It does accept "0.5s", "inf" and "nan", which the
          // tests on length, finiteness and sign turn away.
          const double seconds = std::stod(text, &used);
          if (used == text.size() && seconds > 0 && std::isfinite(seconds)) return "";
        } catch (const std::exception&) {
        }
        return "must be a number of seconds above 0";
      },
      "");
}

CLI::Validator OnOrOff() {
  // The match is exact, so "ON" is refused. The --vsync callback relies on this, since it takes
  // anything other than "on" as off.
  return CLI::Validator([](std::string& text) -> std::string { return text == "on" || text == "off" ? "" : "must be on or off"; },
                        "");
}

// CLI11 says "--frames: must be ..."; the line reads better without the colon.
std::string PlainLine(std::string message) {
  if (message.starts_with("--")) {
    // The colon goes only if it ends the first word: in "--frames: must be" it stands at 8 and the
    // first space at 9, so it is erased. A colon further on in the message, after a space, stays.
    if (const std::size_t colon = message.find(": "); colon != std::string::npos && message.find(' ') > colon) {
      message.erase(colon, 1);
    }
  }
  return message;
}

std::string ScriptHelp() {
  std::string help =
      "Script runs (--headless --script FILE) run one frame, at whose end the first scene is in, then one\n"
      "command a line; blank lines and lines starting with '#' are skipped. The wall clock stands at the\n"
      "local time the run began until set-clock moves it, and web addresses are recorded, never opened:\n"
      "a script never starts a browser. PATH names an object as \"Canvas/Accept\"; TEXT and VALUE take\n"
      "the rest of the line, in double quotes to be empty or keep edge spaces (a quoted VALUE is a text).\n"
      "A failed command prints 'script FILE:LINE: <line>: <what was found>' and the run exits 1; a passing\n"
      "script prints a summary and exits 0.\n\nScript commands:\n";
  for (const ScriptCommandKind& kind : ScriptCommandKinds()) {
    std::string usage(kind.usage);
    // Pads the usage to 40 columns so that the summaries line up, but keeps at least two spaces
    // after a long one: 45 characters become 47.
    usage.resize(std::max<std::size_t>(usage.size() + 2, 40), ' ');
    help += "  " + usage + std::string(kind.summary) + "\n";
  }
  return help;
}

// The window's flags; a headless run has no window, so they refuse to go with --headless.
void AddWindowFlags(CLI::App& cli, CommandLine& line) {
  WindowFlags& window = line.window;
  // get_option throws for a name that is not declared yet, so --headless, and --frames further
  // down, must already be on cli when this function runs.
  CLI::Option* headless = cli.get_option("--headless");
  // The callbacks write through a reference to line.window during the parse. Without either flag
  // the field keeps the value it had.
  auto* fullscreen = cli.add_flag_callback("--fullscreen", [&window] { window.fullscreen = true; },
                                           "Fill the screen (default: the settings file)");
  auto* windowed = cli.add_flag_callback("--windowed", [&window] { window.fullscreen = false; },
                                         "Play in a window (default: the settings file)");
  fullscreen->excludes(windowed);
  auto* width = cli.add_option("--width", window.width, "Window width in points (default: the settings file)")
                    ->check(WholeNumber<int>(1, Settings::kLargestSide))
                    ->type_name("N");
  auto* height = cli.add_option("--height", window.height, "Window height in points (default: the settings file)")
                     ->check(WholeNumber<int>(1, Settings::kLargestSide))
                     ->type_name("N");
  auto* vsync = cli.add_option_function<std::string>(
                       "--vsync", [&window](const std::string& value) { window.vsync = value == "on"; },
                       "Wait for the display between frames: on or off (default: the settings file)")
                    ->check(OnOrOff())
                    ->type_name("on|off");
  auto* screenshot =
      cli.add_option("--screenshot", window.screenshot, "Save the last of --frames N frames as a PNG, then exit")
          ->type_name("FILE");
  // The dependency runs one way: --frames can be given without --screenshot.
  screenshot->needs(cli.get_option("--frames"));
  // CLI11 records an exclusion on both options, so the clash is found whichever of the two comes
  // first on the command line.
  for (CLI::Option* option : {fullscreen, windowed, width, height, vsync, screenshot}) option->excludes(headless);
}

}  // namespace

void AddFlags(CLI::App& cli, CommandLine& line) {
  HeadlessOptions& options = line.options;
  cli.add_flag("--headless", line.headless, "Run without a window, with a fixed frame time");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for the player's data (default: $XDG_DATA_HOME/redoubt or ~/.local/share/redoubt)")
      ->type_name("DIR");
  cli.add_option("--seed", options.seed, "Seed of the random numbers (default: from the clock)")
      ->check(WholeNumber<std::uint64_t>(0))
      ->type_name("N");
  cli.add_option("--frame-time", options.frameTime, "Seconds per frame in headless runs and screenshots (default: 1/60)")
      ->check(PositiveSeconds())
      ->type_name("S");
  auto* scene =
      cli.add_option("--scene", options.scene, "First scene, by name from the build list (default: position 0)")
          ->type_name("NAME");
  cli.add_option("--scene-file", options.sceneFile, "First scene from any scene file, named after the file's stem")
      ->excludes(scene)
      ->type_name("PATH");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after N frames (0: run until the game quits)")
                     ->check(WholeNumber<std::int64_t>(0))
                     ->type_name("N");
  // Declared after --headless and --frames because it refers to both. A script decides its own
  // length, hence no frame count beside it.
  auto* script = cli.add_option("--script", options.script, "Run the commands of FILE (see below; needs --headless)")
                     ->excludes(frames)
                     ->needs(cli.get_option("--headless"))
                     ->type_name("FILE");
  auto* press = cli.add_option("--press", options.presses,
                 "Press the Button at PATH once the first scene has started; repeat for more, pressed in order")
      ->excludes(script)
      ->type_name("PATH");
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                 "The bot plays through the game's own controls: from the start-up the campaign in "
                                 "order, or with --scene the one mission")
                      ->excludes(press);
  cli.add_option("--autoplay-report", options.autoplayReport, "Write one JSON line per mission the bot played to FILE")
      ->needs(autoplay)
      ->type_name("FILE");
  cli.add_option("--content-dir", options.contentDir,
                 "Folder of the scene files and templates (default: " + DefaultContentDir().string() + ")")
      ->type_name("DIR");
  // Comes after the flags above because the window flags look two of them up by name.
  AddWindowFlags(cli, line);
  cli.set_version_flag("--version", std::string("redoubt ") + REDOUBT_VERSION, "Print the version and exit");
  cli.footer(ScriptHelp());
}

std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& errors) {
  try {
    // CLI11 reports help and version requests by throwing types derived from ParseError, so their
    // handlers must stand before the general one; otherwise --help would end as a usage error.
    // Exceptions of other kinds pass through to the caller.
    cli.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp& call) {
    return cli.exit(call, out, errors);
  } catch (const CLI::CallForAllHelp& call) {
    return cli.exit(call, out, errors);
  } catch (const CLI::CallForVersion& call) {
    out << call.what() << std::endl;
    return 0;
  } catch (const CLI::ParseError& error) {
    errors << "redoubt: " << PlainLine(error.what()) << " (see --help)" << std::endl;
    return kUsageError;
  }
}

}  // namespace app
