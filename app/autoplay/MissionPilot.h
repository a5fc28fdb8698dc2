#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/autoplay/BotHands.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace framework {
class CharacterMotor;
class Gun;
}  // namespace framework

namespace app {

// The bot's soldier in a mission. Each frame, before the frame runs, it looks at the world as a
// player looks at the screen (where the enemies are and whether they can be seen, its health, the
// gun's magazine, grenades in flight) and answers through BotHands: it starts the mission, crouches
// behind its cover and pops up to fire at the nearest enemy in sight, aiming with look-zone drags
// (far targets with a sniper rifle, when the player owns one, and at the head), reloads in cover,
// throws a grenade at a group, spends a medkit when its health runs low, leaves a cover point that
// a grenade is about to hit and moves on along the cover points when nothing is in sight.
class MissionPilot {
 public:
  MissionPilot(engine::World& world, std::uint64_t seed);

  // One frame's decisions, `seconds` of game time after the last.
  void Step(double seconds);
  // Lets go of every touch button (the mission is over, or the bot is leaving it).
  void LetGo();

 private:
  struct Target {
    engine::Handle<engine::GameObject> object;
    engine::Vector3 point;
    float distance = 0;
  };

  bool StartMission();
  void Decide(double seconds);
  void Fight(framework::CharacterMotor& motor, double seconds);
  std::optional<Target> NearestVisibleEnemy(const framework::CharacterMotor& motor);
  std::optional<engine::Vector3> AimPointOn(engine::GameObject& enemy, bool sniper);
  bool FirstHitIs(engine::Vector3 from, engine::Vector3 to, const engine::GameObject& enemy);
  // Turns the camera so that the shot meets the target; true while the shot now would meet it.
  bool AimAt(const Target& target);
  // Where the camera must look for the shot from `origin` to pass through `point`.
  engine::Vector3 LookPointFor(engine::Vector3 origin, engine::Vector3 point, float range);
  bool OwnsASniperRifle() const;
  bool SwitchGunFor(const Target& target, const framework::Gun* gun);
  bool HealIfLow(const framework::CharacterMotor& motor);
  bool DodgeGrenade(const framework::CharacterMotor& motor);
  bool ThrowAtGroup(const Target& target);
  void Advance(double seconds);
  void TakeCover();
  void PopUpAndFire(bool onTarget, double seconds);

  engine::World& world_;
  BotHands hands_;
  std::mt19937_64 random_;
  std::vector<engine::RaycastHit> hits_;
  // The soldier and the enemies during one Step, null and empty outside it.
  engine::GameObject* player_ = nullptr;
  std::vector<engine::GameObject*> enemies_;
  double sinceSeen_ = 0;
  bool rightwards_ = true;
  double sinceGrenade_ = 0;
  double sinceMedkit_ = 0;
  double sinceSwitch_ = 0;
  // The rhythm of firing from cover: up for a burst, down for a breath, each a little random.
  double rhythm_ = 0;
  double burst_ = 0;
  double breath_ = 0;
};

}  // namespace app
