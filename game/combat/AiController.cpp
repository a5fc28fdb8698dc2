/*
 * Turns two scene flags into at most one SwitchState call on the fighting brain at start.
 */
#include "game/combat/AiController.h"

#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void AiController::Describe(engine::ComponentType::Builder& type) {
  type.Field<&AiController::GernadeThrowerEnemy>("GernadeThrowerEnemy")
      .Field<&AiController::StandShootEnemy>("StandShootEnemy")
      .Field<&AiController::FB>("FB")
      .Field<&AiController::AIMov>("AIMov");
}

void AiController::Start() {
  // With neither flag set a missing brain is no error, because nothing would be asked of it.
  if (!GernadeThrowerEnemy && !StandShootEnemy) return;
  if (!FB) {
    engine::log::Error("AiController on " + gameObject().name() + ": no fighting brain (FB) to set the opening state of");
    return;
  }
  // The grenade flag wins when both are set.
  FB->SwitchState(GernadeThrowerEnemy ? framework::FightState::FightInCover : framework::FightState::StandAndFight);
}

}  // namespace game
