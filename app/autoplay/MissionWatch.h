#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/autoplay/MissionRecord.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace framework {
class Gun;
}  // namespace framework

namespace game {
class GamePlayHandler;
}  // namespace game

namespace app {

// Watches the missions of a run from outside, as a spectator with a score sheet: when one begins
// (a mission's handler is in the scene), the shots the player's gun fires and those that take
// health off an enemy, and its end (the result panel shows a completed or a failed mission).
class MissionWatch {
 public:
  explicit MissionWatch(engine::World& world);

  // Called after each frame; the record of a mission that ended in that frame, once.
  std::optional<MissionRecord> AfterFrame(double wallSeconds);
  bool inMission() const { return inMission_; }
  // The mission in the scene has ended (its record was handed out).
  bool missionOver() const { return inMission_ && !record_.result.empty(); }

 private:
  void Begin(double wallSeconds);
  void CountShots(const engine::GameObject& player);
  void CountHits(const engine::GameObject& player);
  MissionRecord Finish(bool won, double wallSeconds);

  engine::World& world_;
  bool inMission_ = false;
  engine::Handle<game::GamePlayHandler> watched_;
  MissionRecord record_;
  double wallAtStart_ = 0;
  int coinsAtLastEnd_ = 0;
  int energyAtLastEnd_ = 0;
  engine::Handle<framework::Gun> gun_;
  int ammo_ = 0;
  std::vector<std::pair<engine::Handle<engine::GameObject>, float>> enemyHealth_;
};

}  // namespace app
