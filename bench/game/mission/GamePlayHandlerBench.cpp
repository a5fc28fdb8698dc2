#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Counters.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchLookZone.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/GamePlayHandler.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Answers the weapon set-up that play's beginning asks of the player, as the player's input does.
class WeaponsStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&WeaponsStandIn::updateWeapons>("updateWeapons");
  }
  void updateWeapons() {}
};

engine::Text* AddText(engine::World& world, const char* name, engine::GameObject* parent) {
  return world.CreateObject(name, parent)->AddComponent<engine::Text>();
}

// A campaign level being played, far from its kill target, with the widgets that the per-frame
// step touches: the timer, the score, the sensitivity gauge with its look zone, and the reload
// ring (filling in one of the benchmarks).
struct PlayedLevel {
  explicit PlayedLevel(engine::World& world) {
    GameManager::Connect(world);
    GameManager& progress = GameManager::Instance();
    progress.CurrentLevelNumber = 0;
    progress.IsGameStarted = false;

    engine::GameObject* hud = world.CreateObject("HUD");
    engine::GameObject* player = world.CreateObject("Player");
    player->AddComponent<WeaponsStandIn>();
    handler = world.CreateObject("GamePlay")->AddComponent<GamePlayHandler>();
    handler->campaign = true;
    handler->EnemyKillAmount = {1000};
    handler->Player = player;
    handler->TimerText = AddText(world, "Timer", hud);
    handler->PlayerScore = AddText(world, "Score", hud);
    handler->TotalEnemyKilled = AddText(world, "Kills", hud);
    handler->Sensitivity = world.CreateObject("Sensitivity", hud)->AddComponent<engine::Image>();
    engine::GameObject* look = world.CreateObject("TouchLook", hud);
    look->AddComponent<engine::TouchLookZone>();
    handler->TouchControl = look;
    engine::GameObject* reloading = world.CreateObject("Reloading", hud);
    handler->Reloading = reloading;
    handler->ReloadingImage = world.CreateObject("Ring", reloading)->AddComponent<engine::Image>();
    world.Step(kFrameSeconds);  // the mission starts here, outside the timed frames
    handler->StartCampaign();
  }

  GamePlayHandler* handler = nullptr;
};

// The controller's per-frame step alone, called as the frame calls it.
void BM_GamePlayHandlerStep(benchmark::State& state) {
  engine::World world;
  PlayedLevel level(world);
  world.Step(kFrameSeconds);
  engine::bench::AllocationCounter allocations;
  for (auto _ : state) level.handler->Update();
  state.counters["allocs_per_step"] = engine::bench::PerIteration(allocations.Count());
  benchmark::DoNotOptimize(GameManager::Instance().score);
}
BENCHMARK(BM_GamePlayHandlerStep);

// The same while the reload ring fills: each iteration reopens the ring before its step.
void BM_GamePlayHandlerStepReloading(benchmark::State& state) {
  engine::World world;
  PlayedLevel level(world);
  world.Step(kFrameSeconds);
  engine::bench::AllocationCounter allocations;
  for (auto _ : state) {
    level.handler->ReloadingEffect();
    level.handler->Update();
  }
  state.counters["allocs_per_step"] = engine::bench::PerIteration(allocations.Count());
}
BENCHMARK(BM_GamePlayHandlerStepReloading);

// Whole frames of the played level: the world's frame with the controller in it.
void BM_PlayedLevelFrame(benchmark::State& state) {
  engine::World world;
  PlayedLevel level(world);
  world.Step(kFrameSeconds);
  engine::bench::AllocationCounter allocations;
  for (auto _ : state) world.Step(kFrameSeconds);
  state.counters["allocs_per_frame"] = engine::bench::PerIteration(allocations.Count());
}
BENCHMARK(BM_PlayedLevelFrame);

}  // namespace
}  // namespace game
