/*
 * Gates an enemy's fire on what the watched player does. OnOpenFireRequested applies every
 * condition, while OnFireFrame tests only for a player who is not running, so a grenade readied
 * after fire has opened does not interrupt it. Both get the player from WatchedPlayer, which looks
 * again on each call but logs a missing player once.
 */
#include "game/combat/SoldierFire.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "framework/SharedActionFlags.h"

namespace game {

void SoldierFire::Describe(engine::ComponentType::Builder& type) {
  framework::EnemyFire::Describe(type);
  type.Field<&SoldierFire::Player>("Player");
}

engine::GameObject* SoldierFire::WatchedPlayer() {
  engine::GameObject* player = watch_.Find(*world(), Player);
  if (!player && !reportedNoPlayer_) {
    reportedNoPlayer_ = true;
    engine::log::Error("SoldierFire on " + gameObject().name() + ": no player set or tagged \"Player\"; holding fire");
  }
  return player;
}

bool SoldierFire::OnOpenFireRequested() {
  if (world()->Subsystem<framework::SharedActionFlags>().any()) return false;
  const engine::GameObject* player = WatchedPlayer();
  return player && !PlayerWatch::IsRunningToCover(*player) && !PlayerWatch::IsHandlingGrenade(*player);
}

bool SoldierFire::OnFireFrame() {
  const engine::GameObject* player = WatchedPlayer();
  return player && !PlayerWatch::IsRunningToCover(*player);
}

}  // namespace game
