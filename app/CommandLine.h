#pragma once

#include <CLI/CLI.hpp>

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

// Declares the flags on `cli`, writing into `line`, with help that lists the script commands.
void AddFlags(CLI::App& cli, CommandLine& line);

}  // namespace app
