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
// The build's campaign: five levels in each of three settings. The chapters after them replay
// those scenes.
constexpr int kCampaignLevels = 15;
// Ten minutes of game time for a boss scene.
constexpr std::int64_t kBossSceneFrames = 10 * 60 * 60;

const std::filesystem::path kRoot = REDOUBT_SOURCE_DIR;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Outcome {
  int wins = 0;
  int losses = 0;
  // Missions the bot finished (won or lost) before the run stopped.
  int missions = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
};

// Plays with the bot from `options`' first scene on a fresh data folder until it finishes, `done`
// says so or kMostFrames have run. The log is captured: the terminal must not be measured.
using Done = std::function<bool(engine::World&, const Autoplay&)>;

Outcome PlayFresh(const HeadlessOptions& options, const Done& done = {}, std::int64_t mostFrames = kMostFrames) {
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
    Autoplay bot(session.world(), {1, options.scene || options.sceneFile, std::nullopt}, progress);
    engine::FrameDriver driver = engine::FrameDriver::Fixed(kFrameSeconds);
    const auto began = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (frames < mostFrames && !bot.finished() && !(done && done(session.world(), bot))) {
      bot.BeforeFrame(kFrameSeconds);
      driver.RunFrame(session.world());
      bot.AfterFrame(0);
      ++frames;
    }
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    outcome.gameSeconds = static_cast<double>(frames) * kFrameSeconds;
    for (const MissionRecord& record : bot.records()) (record.result == "won" ? outcome.wins : outcome.losses)++;
    outcome.missions = static_cast<int>(bot.records().size());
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
  state.counters["missions"] = outcome.missions;
  state.counters["peakMB"] = PeakMegabytes();
}

bool CampaignWon(engine::World&, const Autoplay& bot) {
  int wins = 0;
  for (const MissionRecord& record : bot.records()) wins += record.result == "won" ? 1 : 0;
  return wins >= kCampaignLevels;
}

// The campaign from a fresh store: consent, name, boards, the fifteen levels in order.
void BM_AutoplayCampaign(benchmark::State& state) {
  for (auto _ : state) Report(state, PlayFresh(HeadlessOptions{}, CampaignWon));
}
BENCHMARK(BM_AutoplayCampaign)->Iterations(1)->Unit(benchmark::kSecond);

// The player's test mission, whole (five kills over three cover points).
void BM_AutoplayTestMission(benchmark::State& state) {
  HeadlessOptions options;
  options.sceneFile = kRoot / "tests/game/player/scenes/PlayerLevel.json";
  for (auto _ : state) Report(state, PlayFresh(options));
}
BENCHMARK(BM_AutoplayTestMission)->Iterations(1)->Unit(benchmark::kMillisecond);

// The spawner's wave number starts again from 0 after each round of its waves, so every change
// of it is one wave cleared.
class WaveCounter {
 public:
  void Watch(const engine::World& world) {
    const engine::GameObject* spawner = world.Find("Spawner");
    const auto* source = spawner ? spawner->GetComponent<game::Spawner>() : nullptr;
    if (!source) return;
    if (source->waveNumber() != last_) ++cleared_;
    last_ = source->waveNumber();
  }
  int cleared() const { return cleared_; }

 private:
  int last_ = 0;
  int cleared_ = 0;
};

bool Fallen(const engine::World& world) {
  const engine::GameObject* player = world.FindWithTag("Player");
  const auto* motor = player ? player->GetComponent<framework::CharacterMotor>() : nullptr;
  return motor && !motor->isAlive();
}

// Endless waves until ten are cleared or the bot's soldier has fallen.
void BM_AutoplayEndlessTenWaves(benchmark::State& state) {
  HeadlessOptions options;
  options.scene = "EndLessMode";
  for (auto _ : state) {
    WaveCounter waves;
    Outcome outcome = PlayFresh(options, [&waves](engine::World& world, const Autoplay&) {
      waves.Watch(world);
      return waves.cleared() >= kEndlessWaves || Fallen(world);
    });
    Report(state, outcome);
    state.counters["waves"] = waves.cleared();
  }
}
BENCHMARK(BM_AutoplayEndlessTenWaves)->Iterations(1)->Unit(benchmark::kSecond);

// A boss scene until its mission ends or ten minutes of game time have run (missions 0: it did
// not end).
void BM_AutoplayBossScene(benchmark::State& state, const char* scene) {
  HeadlessOptions options;
  options.scene = scene;
  for (auto _ : state) Report(state, PlayFresh(options, {}, kBossSceneFrames));
}
BENCHMARK_CAPTURE(BM_AutoplayBossScene, BossFight, "BossFight")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_AutoplayBossScene, BossFight1, "BossFight1")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace app
