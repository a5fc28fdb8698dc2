/*
 * Decides how an enemy holds a position, falls back or reports its cover search, through hooks
 * that the fighting brain calls. OnFirstDecision puts position holders into KeepPosition, and
 * OnKeepPositionStep then either requests StandAndFight or fights from the spot. OnBrainUpdate
 * runs the clock that CrouchCycle reads, whatever the state.
 */
#include "game/combat/SoldierBrain.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

using framework::FightState;

void SoldierBrain::Describe(engine::ComponentType::Builder& type) {
  framework::FightBrain::Describe(type);
  type.Field<&SoldierBrain::fREEATTACKER>("fREEATTACKER")
      .Field<&SoldierBrain::IsSitShootGernade>("IsSitShootGernade")
      .Field<&SoldierBrain::IsStandShootGernade>("IsStandShootGernade")
      .Field<&SoldierBrain::StaticEnemy>("StaticEnemy")
      .Field<&SoldierBrain::IsSniper>("IsSniper")
      .Field<&SoldierBrain::CanLeavE>("CanLeavE");
}

void SoldierBrain::OnBrainUpdate() { DummyTime_ += time().deltaTime; }

bool SoldierBrain::OnFirstDecision() {
  if (!HoldsPosition()) return false;
  SwitchState(FightState::KeepPosition);
  return true;
}

bool SoldierBrain::OnNewThreat(engine::GameObject* /*previous*/) {
  if (HoldsPosition()) return false;
  if (upcomingState() == FightState::KeepPosition) SendOrder("ToOpenFire");
  return true;
}

bool SoldierBrain::OnKeepPositionStep() {
  // Arriving at state time 2.0, the enemy is not settled at 2.05 but is at 2.2.
  const bool settled = !keepPositionIndefinitely() && isPositionReached() && stateTime() - arrivalTime() > kSettleTime;
  if (settled && !StaticEnemy) {
    engine::log::Info("StandAndShoot");
    // A running process only delays the request, since the enemy stays settled and asks again on
    // the next step.
    if (!isRunningProcess()) RequestState(FightState::StandAndFight);
  } else if (hasThreat()) {
    FightFromPosition();
  }
  if (!avoidFailedInState() && !keepPositionIndefinitely()) AvoidanceCheck();
  GrenadeCheck();
  return true;
}

void SoldierBrain::FightFromPosition() {
  if (InvestigationAndFireCheck() && !StaticEnemy) {
    // Fire is closed before the threat is dropped, and the return skips the steps below that face
    // and fight it.
    if (isFireOpen()) SendOrder("ToCloseFire");
    DropThreat();
    engine::log::Info("InElse IF");
    return;
  }
  CrouchCycle();
  FaceThreat();
  AvoidanceCheck();
  AllySpacingCheck();
  InvestigationAndFireCheck();
  GrenadeCheck();
}

// Between 5 and 10 seconds and between 11 and 15 no order is sent, so the last one stands. A clock
// that ran to 40 in another state is set to 0 on the first step, and the next step orders
// standing.
void SoldierBrain::CrouchCycle() {
  if (DummyTime_ <= kStandUntil) {
    SendOrder("ToStopCrouching");
  } else if (DummyTime_ >= kCrouchFrom && DummyTime_ <= kCrouchUntil) {
    SendOrder("ToCrouch");
  } else if (DummyTime_ >= kCycleEnd) {
    DummyTime_ = 0;
  }
}

void SoldierBrain::OnTakeCoverStep() {
  if (fREEATTACKER || !coverSearchFailed() || cover()) return;
  SwitchState(FightState::RetreatToCover);
}

void SoldierBrain::OnSwitchCoverStep() {
  // The search runs once per switch; one line tells how it went.
  if (coverSearchReported_) return;
  if (coverSearchSucceeded()) {
    engine::log::Info("CoverFound");
  } else if (coverSearchFailed()) {
    engine::log::Info("CoverNotFound");
  } else {
    // Still searching: the flag stays clear so the next step looks again.
    return;
  }
  coverSearchReported_ = true;
}

void SoldierBrain::OnStateEntered(FightState /*previous*/) { coverSearchReported_ = false; }

}  // namespace game
