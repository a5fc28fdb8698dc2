/*
 * Turns the command line into options and hands them to either the headless or the windowed run,
 * whose result becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowGame.h"

int main(int argc, char** argv) {
  CLI::App cli{"Redoubt, a third-person cover shooter"};
  app::CommandLine line;
  app::AddFlags(cli, line);
  if (const std::optional<int> leave = app::ParseCommandLine(cli, argc, argv, std::cout, std::cerr)) return *leave;

  return line.headless ? app::RunHeadless(line.options) : app::RunWindowed(line);
}
