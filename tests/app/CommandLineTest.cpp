/*
 * Feeds argument lists to the command line parser and checks the exit code, the printed text and
 * the values that were read. Parse stands in for a program start: it registers the flags, runs the
 * parser with string streams in place of the console and returns everything in one struct. An
 * empty exit code means that the program should go on and run; a set one means that it should stop
 * with that code.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

struct Parsed {
  std::optional<int> exit;
  std::string out, errors;
  CommandLine line;
};

Parsed Parse(std::vector<const char*> arguments) {
  // The parser expects the program name as the first argument, as main receives it, and takes the
  // flags from the second on.
  arguments.insert(arguments.begin(), "redoubt");
  CLI::App cli{"test"};
  Parsed parsed;
  // Ties the flags to fields of parsed.line, so this has to come before parsing and parsed must
  // stay in place until parsing is done.
  AddFlags(cli, parsed.line);
  std::ostringstream out, errors;
  parsed.exit = ParseCommandLine(cli, static_cast<int>(arguments.size()), arguments.data(), out, errors);
  parsed.out = out.str();
  parsed.errors = errors.str();
  return parsed;
}

TEST(CommandLineTest, AFlagItCannotFollowIsOnePlainLineAndExitCodeTwo) {
  struct Case {
    std::vector<const char*> arguments;
    const char* line;
  };
  // Each case breaks one rule: not a number, below or just outside the range, a fraction, an
  // infinite time, an unknown word, two flags that exclude each other, an unknown flag. The twenty
  // nines are larger than 64 bits can hold, whose limit is 18446744073709551615, so they must be
  // refused and not wrapped or cut.
  const Case cases[] = {
      {{"--frames", "x"}, "redoubt: --frames must be a whole number from 0 (see --help)\n"},
      {{"--frames", "-1"}, "redoubt: --frames must be a whole number from 0 (see --help)\n"},
      {{"--frames", "99999999999999999999"}, "redoubt: --frames must be a whole number from 0 (see --help)\n"},
      {{"--width", "0"}, "redoubt: --width must be a whole number from 1 to 16384 (see --help)\n"},
      {{"--height", "2.5"}, "redoubt: --height must be a whole number from 1 to 16384 (see --help)\n"},
      {{"--seed", "-3"}, "redoubt: --seed must be a whole number from 0 (see --help)\n"},
      {{"--frame-time", "0"}, "redoubt: --frame-time must be a number of seconds above 0 (see --help)\n"},
      {{"--frame-time", "inf"}, "redoubt: --frame-time must be a number of seconds above 0 (see --help)\n"},
      {{"--vsync", "maybe"}, "redoubt: --vsync must be on or off (see --help)\n"},
      {{"--headless", "--width", "5"}, "redoubt: --headless excludes --width (see --help)\n"},
      {{"--bogus"}, "redoubt: The following argument was not expected: --bogus (see --help)\n"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(parsed.exit, kUsageError);
    // Compares the whole output, so an additional line of usage text would fail as well.
    EXPECT_EQ(parsed.errors, c.line);
  }
}

TEST(CommandLineTest, GoodFlagsRunAndHelpOrVersionExitZero) {
  // The seed is the largest unsigned 64-bit value and the width is the upper limit itself, so both
  // show that the end of the range is included.
  const Parsed run = Parse({"--frames", "12", "--seed", "18446744073709551615", "--frame-time", "0.05", "--width", "16384"});
  EXPECT_EQ(run.exit, std::nullopt) << run.errors;
  EXPECT_EQ(run.line.options.frames, 12);
  EXPECT_EQ(run.line.options.seed, 18446744073709551615ull);
  EXPECT_EQ(run.line.options.frameTime, 0.05);
  EXPECT_EQ(run.line.window.width, 16384);

  const Parsed help = Parse({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.out.find("--frames"), std::string::npos);
  const Parsed version = Parse({"--version"});
  EXPECT_EQ(version.exit, 0);
  // Must match from start to end, newline included, but leaves the numbers open so that a new
  // version does not break the test.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("redoubt [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
  EXPECT_TRUE(version.errors.empty());
}

}  // namespace
}  // namespace app
