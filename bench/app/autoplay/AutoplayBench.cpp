#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "framework/CharacterMotor.h"
#include "game/combat/Spawner.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Two hours of game time: more than the whole campaign takes the bot.
constexpr std::int64_t kMostFrames = 2 * 60 * 60 * 60;
constexpr int kEndlessWaves = 10;

const std::filesystem::path kRoot = REDOUBT_SOURCE_DIR;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Outcome {
  int wins = 0;
  int losses = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
};

// Plays with the bot from `options`' first scene on a fresh data folder until it finishes, `done`
// says so or kMostFrames have run. The log is captured: the terminal must not be measured.
Outcome PlayFresh(const HeadlessOptions& options, const std::function<bool(engine::World&)>& done = {}) {
  engine::LogCapture log;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("redoubt-autoplay-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  Outcome outcome;
  {
    GameSession session(options, engine::Platform::Isolated(1));
    if (!session.Start(data, true)) std::abort();
    std::ostringstream progress;
    Autoplay bot(session.world(), {1, options.sceneFile.has_value(), std::nullopt}, progress);
    engine::FrameDriver driver = engine::FrameDriver::Fixed(kFrameSeconds);
    const auto began = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (frames < kMostFrames && !bot.finished() && !(done && done(session.world()))) {
      bot.BeforeFrame(kFrameSeconds);
      driver.RunFrame(session.world());
      bot.AfterFrame(0);
      ++frames;
    }
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    outcome.gameSeconds = static_cast<double>(frames) * kFrameSeconds;
    for (const MissionRecord& record : bot.records()) (record.result == "won" ? outcome.wins : outcome.losses)++;
  }
  std::filesystem::remove_all(data);
  return outcome;
}

void Report(benchmark::State& state, const Outcome& outcome) {
  state.counters["wins"] = outcome.wins;
  state.counters["losses"] = outcome.losses;
  state.counters["gameSeconds"] = outcome.gameSeconds;
  state.counters["wallSeconds"] = outcome.wallSeconds;
  state.counters["timesRealTime"] = outcome.gameSeconds / outcome.wallSeconds;
  state.counters["peakMB"] = PeakMegabytes();
}

// The campaign from a fresh store: consent, name, boards, every level the build has, in order.
void BM_AutoplayCampaign(benchmark::State& state) {
  for (auto _ : state) Report(state, PlayFresh(HeadlessOptions{}));
}
BENCHMARK(BM_AutoplayCampaign)->Iterations(1)->Unit(benchmark::kSecond);

// The player's test mission, whole (five kills over three cover points).
void BM_AutoplayTestMission(benchmark::State& state) {
  HeadlessOptions options;
  options.sceneFile = kRoot / "tests/game/player/scenes/PlayerLevel.json";
  for (auto _ : state) Report(state, PlayFresh(options));
}
BENCHMARK(BM_AutoplayTestMission)->Iterations(1)->Unit(benchmark::kMillisecond);

// Endless waves until the spawner has sent ten or the bot's soldier has fallen.
bool TenWavesOrFallen(engine::World& world) {
  const engine::GameObject* spawner = world.Find("Spawner");
  const auto* waves = spawner ? spawner->GetComponent<game::Spawner>() : nullptr;
  const engine::GameObject* player = world.FindWithTag("Player");
  const auto* motor = player ? player->GetComponent<framework::CharacterMotor>() : nullptr;
  return (waves && waves->waveNumber() >= kEndlessWaves) || (motor && !motor->isAlive());
}

void BM_AutoplayEndlessTenWaves(benchmark::State& state) {
  HeadlessOptions options;
  options.sceneFile = kRoot / "tests/game/combat/scenes/EndlessFight.json";
  for (auto _ : state) {
    std::int64_t waves = 0;
    Outcome outcome = PlayFresh(options, [&waves](engine::World& world) {
      const engine::GameObject* spawner = world.Find("Spawner");
      if (const auto* source = spawner ? spawner->GetComponent<game::Spawner>() : nullptr) waves = source->waveNumber();
      return TenWavesOrFallen(world);
    });
    Report(state, outcome);
    state.counters["waves"] = static_cast<double>(waves);
  }
}
BENCHMARK(BM_AutoplayEndlessTenWaves)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace app
