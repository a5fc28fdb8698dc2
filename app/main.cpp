#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/time/FrameDriver.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::int64_t frames = 0;
  double frameTime = 1.0 / 60.0;
  std::optional<std::uint64_t> seed;
};

std::uint64_t SeedFromClock() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunHeadless(const Options& options) {
  const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
  if (!dataFolder.empty() && !engine::log::SetFile(dataFolder / "redoubt.log")) {
    engine::log::Warning("cannot write the log file in " + dataFolder.string());
  }
  engine::World world(engine::Platform::Desktop(dataFolder, options.seed.value_or(SeedFromClock())));
  engine::FrameDriver driver = engine::FrameDriver::Fixed(options.frameTime);
  const std::int64_t frames = driver.Run(world, options.frames);
  engine::log::Info("headless run ended after " + std::to_string(frames) + " frames");
  world.prefs().Save();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Redoubt, a third-person cover shooter"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame time");
  app.add_option("--data-dir", options.dataDir,
                 "Folder for the player's data (default: $XDG_DATA_HOME/redoubt or ~/.local/share/redoubt)");
  app.add_option("--frames", options.frames, "Stop after this many frames (0: run until the game quits)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--frame-time", options.frameTime, "Seconds per frame in headless runs")
      ->check(CLI::PositiveNumber);
  app.add_option("--seed", options.seed, "Seed of the random numbers (default: from the clock)");
  CLI11_PARSE(app, argc, argv);

  if (!options.headless) {
    engine::log::Error("this build has no window yet; run with --headless");
    return 2;
  }
  return RunHeadless(options);
}
