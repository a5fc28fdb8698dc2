#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/EnemyFire.h"
#include "game/combat/PlayerWatch.h"

namespace game {

// The game's rules on an enemy's trigger finger: it holds its fire while the player runs between
// cover points or handles a grenade, and while any character runs a custom action or a process.
// An order to open fire given meanwhile is ignored; open fire stops aiming and shooting for as
// long as the player runs. With no player at all to watch it holds its fire.
class SoldierFire : public framework::EnemyFire {
 public:
  // Scene-file fields: the framework's and "Player".
  static void Describe(engine::ComponentType::Builder& type);

  // The player character; unset, the object tagged "Player".
  engine::Handle<engine::GameObject> Player;


 protected:
  bool OnOpenFireRequested() override;
  bool OnFireFrame() override;

 private:
  // The watched player, or null with one log line per enemy the first time there is none.
  engine::GameObject* WatchedPlayer();

  PlayerWatch watch_;
  bool reportedNoPlayer_ = false;
};

}  // namespace game
