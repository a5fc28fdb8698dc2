#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "framework/CharacterMovement.h"
#include "framework/Gun.h"
#include "game/combat/SoldierBrain.h"
#include "game/combat/SoldierFire.h"
#include "game/player/SoldierMotor.h"
#include "game/player/SoldierMovement.h"
#include "tests/framework/FightScene.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// The framework's small battlefield with the game's rules on it: a player that runs between
// cover points by its SoldierMovement, and enemies whose motor, brain and fire are the game's.
class CombatField : public framework::testing::FightField {
 public:
  explicit CombatField(std::uint64_t seed = 1) : FightField(seed) {}

  // The player, 20 m from where the enemies stand; its SoldierMovement has no cover points, so
  // only a test sets MovingToCover.
  framework::CharacterMotor* PlaceRunningPlayer(engine::Vector3 position = {}) {
    framework::CharacterMotor* motor = PlacePlayer(position);
    movement = motor->gameObject().AddComponent<SoldierMovement>();
    return motor;
  }

  // An enemy facing the player's side; `setUp` runs on the brain before it wakes.
  template <class SetUp>
  SoldierBrain* PlaceSoldier(std::string name, engine::Vector3 position, SetUp setUp) {
    SoldierMotor* motor = PlaceArmed<SoldierMotor>(std::move(name), position, "Enemy");
    engine::GameObject& soldier = motor->gameObject();
    soldier.transform().SetEulerAngles({0, 180, 0});
    soldier.AddComponent<framework::CharacterMovement>();
    SoldierBrain* brain = soldier.AddComponent<SoldierBrain>();
    soldier.AddComponent<SoldierFire>();
    soldier.AddComponent<framework::testing::OrderLog>();
    setUp(*brain);
    soldier.SetActive(true);
    return brain;
  }
  SoldierBrain* PlaceSoldier(std::string name, engine::Vector3 position) {
    return PlaceSoldier(std::move(name), position, [](SoldierBrain&) {});
  }

  static SoldierFire& FireOf(const engine::Component& onSoldier) { return *onSoldier.gameObject().GetComponent<SoldierFire>(); }
  // Rounds gone from the gun child `gunName` (the templates' is "Gun").
  static int ShotsOf(const engine::Component& onSoldier, const char* gunName = "Rifle") {
    const framework::Gun* gun = onSoldier.gameObject().FindChild(gunName)->GetComponent<framework::Gun>();
    return gun->magazineSize() - gun->ammo();
  }

  FreshGameManager fresh{world};
  SoldierMovement* movement = nullptr;
};

}  // namespace game::testing
