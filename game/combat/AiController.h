#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "framework/CharacterMovement.h"
#include "framework/FightBrain.h"

namespace game {

// On an enemy template: picks the enemy's opening fight state when it starts, fighting from
// cover for a grenade thrower, standing and fighting for a stand-and-shoot enemy, and otherwise
// leaving the brain's own choice.
class AiController : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool GernadeThrowerEnemy = false;
  bool StandShootEnemy = false;
  engine::Handle<framework::FightBrain> FB;
  // Scene data that nothing reads.
  engine::Handle<framework::CharacterMovement> AIMov;

  void Start() override;
};

}  // namespace game
