#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>

#include "app/HeadlessOptions.h"
#include "app/WindowFlags.h"

namespace app {

// The game's command line: the mode, what either mode was told (data, content, scene, seed,
// frames) and the window's flags.
struct CommandLine {
  bool headless = false;
  HeadlessOptions options;
  WindowFlags window;
};

// The exit code of a command line the game cannot follow.
constexpr int kUsageError = 2;

// Declares the flags on `cli`, writing into `line`, with help that lists the script commands.
void AddFlags(CLI::App& cli, CommandLine& line);

// Reads the command line into the flags of `cli`. Nullopt: go on and run. Otherwise the code to
// exit with: 0 after --help (written to `out`) or --version, kUsageError after a flag it cannot
// follow, said in one line on `errors` ("redoubt: --frames must be a whole number from 0").
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& errors);

}  // namespace app
