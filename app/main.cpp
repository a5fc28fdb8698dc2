#include <CLI/CLI.hpp>

#include <string>

#include "engine/platform/Log.h"

int main(int argc, char** argv) {
  CLI::App app{"Redoubt, a third-person cover shooter"};
  bool headless = false;
  std::string dataDir;
  app.add_flag("--headless", headless, "Run without a window");
  app.add_option("--data-dir", dataDir, "Folder for player data (default: the per-user data folder)");
  CLI11_PARSE(app, argc, argv);

  engine::log::Info("Redoubt starting");
  return 0;
}
