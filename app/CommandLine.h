#pragma once

#include <CLI/CLI.hpp>

#include "app/HeadlessOptions.h"

namespace app {

// The game's command line: the mode and what a headless run was told.
struct CommandLine {
  bool headless = false;
  HeadlessOptions options;
};

// Declares the flags on `cli`, writing into `line`, with help that lists the script commands.
void AddFlags(CLI::App& cli, CommandLine& line);

}  // namespace app
