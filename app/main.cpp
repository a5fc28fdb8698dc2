#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowGame.h"

int main(int argc, char** argv) {
  CLI::App cli{"Redoubt, a third-person cover shooter"};
  app::CommandLine line;
  app::AddFlags(cli, line);
  CLI11_PARSE(cli, argc, argv);

  return line.headless ? app::RunHeadless(line.options) : app::RunWindowed(line);
}
