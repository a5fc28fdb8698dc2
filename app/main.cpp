#include <CLI/CLI.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  CLI::App cli{"Redoubt, a third-person cover shooter"};
  app::CommandLine line;
  app::AddFlags(cli, line);
  CLI11_PARSE(cli, argc, argv);

  if (!line.headless) {
    engine::log::Error("this build has no window yet; run with --headless");
    return 2;
  }
  return app::RunHeadless(line.options);
}
