// redoubt_soak DATA_FOLDER GAME_MINUTES: the bot plays EndLessMode in one process for GAME_MINUTES
// of game time with a real store in DATA_FOLDER (emptied first), so that what grows or slows over
// a long session shows. When a mission ends (the bot's soldier fell), the scene is loaded again
// and a fresh bot plays it: the soak is about the process, not the bot's skill.
//
// Prints one line per game minute, "minute N rss MB M missions K placed P", then the logic time of a frame
// (the frame itself, without the bot's own work): "frames N p50 ms A p99 ms B max ms C". The log
// goes to stderr as in any run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "desktop/Platform.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "game/combat/Spawner.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::int64_t kFramesPerMinute = 60 * 60;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The enemies the endless spawner has placed in the mission under way (0 between missions).
int Placed(engine::World& world) {
  const engine::GameObject* spawner = world.Find("Spawner");
  const auto* waves = spawner ? spawner->GetComponent<game::Spawner>() : nullptr;
  return waves ? waves->placedCount() : 0;
}

double Percentile(std::vector<float> sorted, double share) {
  std::sort(sorted.begin(), sorted.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) <= 0) {
    std::fprintf(stderr, "usage: redoubt_soak DATA_FOLDER GAME_MINUTES\n");
    return 2;
  }
  const std::filesystem::path data = argv[1];
  const std::int64_t frames = std::atoi(argv[2]) * kFramesPerMinute;
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);

  app::HeadlessOptions options;
  options.scene = "EndLessMode";
  app::GameSession session(options, desktop::OpenPlatform(data, 1));
  if (!session.Start(data, true)) return 1;
  std::ostringstream progress;
  std::uint64_t seed = 0;
  std::unique_ptr<app::Autoplay> bot;
  engine::FrameDriver driver = engine::FrameDriver::Fixed(kFrameSeconds);
  // Filled up front: a reserved buffer would take its pages as the timings arrive, and the
  // process would seem to grow by them.
  std::vector<float> logicMs(static_cast<std::size_t>(frames));
  int missions = 0;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    // A scene asked for joins at the end of a frame: the new bot starts on the fresh mission, not
    // on the result of the last one.
    if (!bot) bot = std::make_unique<app::Autoplay>(session.world(), app::AutoplaySetup{++seed, true, std::nullopt}, progress);
    bot->BeforeFrame(kFrameSeconds);
    const auto began = std::chrono::steady_clock::now();
    driver.RunFrame(session.world());
    logicMs[static_cast<std::size_t>(frame)] =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - began).count();
    bot->AfterFrame(0);
    if (bot->finished()) {
      ++missions;
      bot.reset();
      // What the bots said is not the process's memory.
      progress.str({});
      if (!session.LoadFirstScene()) return 1;
    }
    if ((frame + 1) % kFramesPerMinute == 0) {
      std::printf("minute %lld rss MB %.1f missions %d placed %d\n",
                  static_cast<long long>((frame + 1) / kFramesPerMinute), ResidentMegabytes(), missions,
                  Placed(session.world()));
      std::fflush(stdout);
    }
  }
  std::printf("frames %zu p50 ms %.3f p99 ms %.3f max ms %.3f\n", logicMs.size(), Percentile(logicMs, 0.5),
              Percentile(logicMs, 0.99), Percentile(logicMs, 1.0));
  return 0;
}
