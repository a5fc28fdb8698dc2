#pragma once

#include "engine/core/ComponentType.h"
#include "engine/routines/Routine.h"
#include "framework/BodyPartHealth.h"
#include "framework/HitRecord.h"

namespace game {

// The game's rule on a part of a character's body: a hit on the head (`Head`) that takes a living
// character's health to 0 is a head-shot kill, counted a second later. The kill itself is
// counted by the character's SoldierMotor when it sees the death.
class SoldierBodyPart : public framework::BodyPartHealth {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool Head = false;

  engine::Routine KillByHEadShot();

 protected:
  void OnHitPassed(const framework::HitRecord& scaled, float healthBefore, float healthAfter) override;
};

}  // namespace game
