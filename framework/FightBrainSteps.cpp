/*
 * Carries out one frame of the brain's current state: each step gives movement, stance and fire
 * orders, then asks for the next state once its goal or time is reached. RequestState only marks a
 * state as pending, so a step runs on after it unless it returns. The steps share their progress
 * through members: stepPoint_ is a run's goal, positionReached_ and arrivalTime_ mark an arrival,
 * and coverSearch_ holds the outcome of a cover search. Cover is claimed through TakeCoverPoint
 * and given up through LeaveCover, which keep cover_, the point's claim and the motor's in-cover
 * mark in step.
 */
#include "framework/FightBrain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/CoverPointRegistry.h"
#include "framework/TaggedObjects.h"

// The fighting brain's movement, cover and per-state steps; FightBrain.cpp has its set-up, state
// switching, threat and checks.
namespace framework {
namespace {

// How often a brain without cover looks for it again.
constexpr double kCoverSearchEvery = 1;
// Within this of the keep position counts as there.
constexpr float kKeepReach = 1;
// Time in an assault, a circle, a sidestep or a search before the brain decides again.
constexpr float kAvoidAndFightTime = 2;
constexpr float kCircleTime = 4;
constexpr float kSearchLookTime = 4;
constexpr float kAlertTime = 10;

}  // namespace

// --- Movement helpers ------------------------------------------------------------------------

bool FightBrain::GoTo(engine::Vector3 target, float speed, float tolerance) {
  // Compares ground positions only, so a difference in height never prevents arrival. Returning
  // true does not stop the character; a caller that wants it to stand there must call StopMoving.
  const engine::Vector3 here = transform().position();
  if (engine::Distance(engine::Flat(here), engine::Flat(target)) <= tolerance) return true;
  if (CharacterMovement* movement = movement_.get()) {
    // Called every frame, so the order is repeated only when the character has stopped or the
    // target or speed has changed.
    if (!movement->isMoving() || movement->destination() != target || movement->speed() != speed) movement->MoveTo(target, speed);
  } else if (!motor_->isMoving() || motor_->moveTarget() != target) {
    motor_->MoveTo(target, speed);
  }
  return false;
}

void FightBrain::StopMoving() {
  if (CharacterMovement* movement = movement_.get()) movement->Stop();
  if (CharacterMotor* motor = motor_.get()) motor->StopMoving();
}

engine::Vector3 FightBrain::AwayFromThreat(float distance) const {
  engine::Vector3 away = engine::Flat(transform().position() - lastSeenPosition_);
  // Standing on the last seen position gives no direction to normalize, so back away from where
  // the character faces.
  if (away.SqrMagnitude() < 1e-6f) away = -transform().forward();
  return transform().position() + away.Normalized() * distance;
}

float FightBrain::HealthFraction() const {
  const CharacterHealth* health = motor_->health();
  // A character without a health component counts as unhurt.
  return health ? health->health() / health->maxHealth() : 1;
}

// --- Cover -----------------------------------------------------------------------------------

bool FightBrain::hasCover() const {
  // cover_ is set as soon as a point is claimed, while the character is still running to it; the
  // motor's mark is what tells arrival.
  const CoverPoint* point = cover();
  return point && motor_ && motor_->isInCover();
}

CoverPoint* FightBrain::FindCover(engine::Vector3 centre, float radius, const CoverPoint* excluded) const {
  CoverPoint* best = nullptr;
  // Starting from the radius makes it the limit: a point exactly at the radius still counts, and
  // of two equally near points the later one wins.
  float bestDistance = radius;
  for (CoverPoint* point : world()->Subsystem<CoverPointRegistry>().covers()) {
    if (point == excluded || !point->IsFreeFor(gameObject())) continue;
    // Protection is judged against where the threat was last seen; without a threat, any free
    // point will do.
    if (hasThreat() && !point->Protects(lastSeenPosition_)) continue;
    const float distance = engine::Distance(point->position(), centre);
    if (distance <= bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}

bool FightBrain::TakeCoverPoint(CoverPoint* point) {
  if (!point || !point->Claim(gameObject())) return false;
  // The new point is claimed first, so a refused claim leaves the old cover untouched. Taking the
  // point already held must skip LeaveCover, which would release the claim just made.
  if (cover() != point) LeaveCover();
  cover_ = point;
  return true;
}

void FightBrain::LeaveCover() {
  if (CoverPoint* point = cover()) point->Release(gameObject());
  cover_ = nullptr;
  if (CharacterMotor* motor = motor_.get()) motor->SetInCover(false);
}

// --- State steps -----------------------------------------------------------------------------

void FightBrain::StepNone() {
  // A hook that returns true must have switched the state itself, otherwise the brain stays in
  // None and asks it again next update.
  if (OnFirstDecision()) return;
  SwitchState(FightState::TakeCover);
}

void FightBrain::StepIdle(bool alerted) {
  StopMoving();
  CloseFire();
  if (alerted && hasThreat()) FaceThreat();
  if (alerted && stateTime_ > kAlertTime) RequestState(FightState::Idle);
}

void FightBrain::StepPatrol() {
  CloseFire();
  if (patrolPoints_.empty()) {
    RequestState(FightState::Idle);
    return;
  }
  // Wraps the index after the last point and also keeps it valid if a shorter list was set
  // meanwhile: with three points, index 3 becomes 0.
  patrolIndex_ %= patrolPoints_.size();
  if (GoTo(patrolPoints_[patrolIndex_], CharacterMotor::kWalkSpeed)) ++patrolIndex_;
}

void FightBrain::StepStandAndFight() {
  StopMoving();
  Crouch(false);
  if (hasThreat()) FaceThreat();
  if (InvestigationAndFireCheck()) {
    RequestState(FightState::Investigate);
    return;
  }
  if (AvoidanceCheck()) return;
  AllySpacingCheck();
  GrenadeCheck();
}

void FightBrain::StepKeepCloseTo() {
  const engine::GameObject* target = keepCloseTarget_.get();
  if (!target) {
    RequestState(FightState::StandAndFight);
    return;
  }
  const engine::Vector3 there = target->transform().position();
  if (engine::Distance(there, transform().position()) > keepCloseDistance_) {
    GoTo(there, CharacterMotor::kRunSpeed, keepCloseDistance_);
  } else {
    StopMoving();
  }
  if (hasThreat()) FaceThreat();
  // The result is ignored on purpose of staying near the target: a threat long out of sight does
  // not send the brain off to investigate.
  InvestigationAndFireCheck();
  AvoidanceCheck();
}

void FightBrain::StepKeepPosition() {
  const bool near = engine::Distance(engine::Flat(transform().position()), engine::Flat(keepPosition_)) <= kKeepReach;
  // Arrival is marked once, so being pushed away later does not start the walk again. The mark
  // comes at 1 unit, before the 0.1 tolerance of the GoTo below could end the walk.
  if (near && !positionReached_) {
    positionReached_ = true;
    arrivalTime_ = stateTime_;
    StopMoving();
  }
  if (!positionReached_) GoTo(keepPosition_, CharacterMotor::kRunSpeed, 0.1f);
  if (OnKeepPositionStep()) return;
  DefaultKeepPositionStep();
}

void FightBrain::DefaultKeepPositionStep() {
  if (!positionReached_) return;
  if (hasThreat()) FaceThreat();
  InvestigationAndFireCheck();
  // A brain told to keep its position indefinitely does not run from grenades, and one that found
  // no way out in this state does not try again.
  if (!avoidFailed_ && !keepIndefinitely_ && AvoidanceCheck()) return;
  GrenadeCheck();
}

void FightBrain::StepTakeCover(engine::Vector3 searchCentre) {
  CloseFire();
  // A held cover is kept; without one the search repeats once a second, and a claim that is
  // refused counts as not found.
  if (!cover() && time().time >= nextCoverSearchAt_) {
    nextCoverSearchAt_ = time().time + kCoverSearchEvery;
    coverSearch_ = TakeCoverPoint(FindCover(searchCentre, coverSearchRadius_, nullptr)) ? Search::Found : Search::NotFound;
  }
  if (CoverPoint* point = cover(); point && GoTo(point->position(), CharacterMotor::kRunSpeed, 0.2f)) {
    StopMoving();
    motor_->SetInCover(true);
  }
  OnTakeCoverStep();
  // The hook may have asked for another state, which the rules below must not replace. While a
  // claimed cover is still being approached neither rule applies and the run goes on.
  const FightState upcoming = upcomingState();
  if (upcoming != FightState::TakeCover && upcoming != FightState::TakeDefenceCover) return;
  if (hasCover()) {
    RequestState(FightState::FightInCover);
  } else if (coverSearchFailed() && hasThreat()) {
    // Regroup: with nowhere to hide, go at the threat.
    RequestState(FightState::Assault);
  }
}

void FightBrain::StepSwitchCover() {
  CloseFire();
  // Searches once only; the old cover is excluded and stays claimed when nothing else is found,
  // until the hook below has had its say.
  if (coverSearch_ == Search::NotRun) {
    CoverPoint* old = cover();
    CoverPoint* next = FindCover(transform().position(), coverSearchRadius_, old);
    if (next) {
      LeaveCover();
      coverSearch_ = TakeCoverPoint(next) ? Search::Found : Search::NotFound;
    } else {
      coverSearch_ = Search::NotFound;
    }
  }
  OnSwitchCoverStep();
  if (upcomingState() != FightState::SwitchCover) return;
  if (coverSearchFailed()) {
    LeaveCover();
    RequestState(FightState::StandAndFight);
  } else if (CoverPoint* point = cover(); point && GoTo(point->position(), CharacterMotor::kRunSpeed, 0.2f)) {
    StopMoving();
    motor_->SetInCover(true);
    RequestState(FightState::FightInCover);
  }
}

void FightBrain::StepRetreatToCover() {
  CloseFire();
  Crouch(false);
  // Fixes the goal at the start, or it would recede as the character runs. With frames of 0.02 s
  // the limit is 0.03, so state times 0 and 0.02 set it and 0.04 leaves it alone.
  if (stateTime_ <= time().deltaTime * 1.5f) stepPoint_ = AwayFromThreat(retreatDistance_);
  if (time().time >= nextCoverSearchAt_) {
    nextCoverSearchAt_ = time().time + kCoverSearchEvery;
    // Cover behind is as good as cover ahead: search around the retreat's end.
    if (TakeCoverPoint(FindCover(stepPoint_, coverSearchRadius_, nullptr))) {
      coverSearch_ = Search::Found;
      RequestState(FightState::TakeCover);
      return;
    }
    coverSearch_ = Search::NotFound;
  }
  if (GoTo(stepPoint_, CharacterMotor::kRunSpeed)) RequestState(FightState::StandAndFight);
}

void FightBrain::StepFightInCover() {
  CoverPoint* point = cover();
  if (!point) {
    RequestState(FightState::TakeCover);
    return;
  }
  if (hasThreat() && !point->Protects(lastSeenPosition_)) {
    RequestState(FightState::SwitchCover);
    return;
  }
  if (hasThreat()) FaceThreat();
  // Down behind the cover, then up to shoot, and again.
  const float cycle = coverHideTime + coverPopTime_;
  // With the default 1.5 s hidden and 2.5 s up, the cycle is 4 s: at 5 s the phase is 1 and the
  // character is down, at 6 s it is 2 and the character is up. The check on the cycle avoids fmod
  // by zero.
  const float phase = cycle > 0 ? std::fmod(stateTime_, cycle) : 0;
  const bool up = phase >= coverHideTime;
  Crouch(!up);
  if (!up) {
    CloseFire();
  } else if (InvestigationAndFireCheck()) {
    // Where StandAndFight would go and investigate, a brain in cover just holds its fire and
    // stays.
    CloseFire();
  }
  if (AvoidanceCheck()) return;
  if (up) GrenadeCheck();
}

void FightBrain::StepHideInCover() {
  Crouch(true);
  CloseFire();
  // Twice the hide time, 3 s by default; the cover may be gone by then, so a new one is looked
  // for.
  if (stateTime_ >= coverHideTime * 2) RequestState(cover() ? FightState::FightInCover : FightState::TakeCover);
  AvoidanceCheck();
}

void FightBrain::StepAvoidAndFight() {
  if (stateTime_ <= time().deltaTime * 1.5f) {
    // A sidestep, across the line of fire, to a side chosen at random.
    const engine::Vector3 across = engine::Cross(engine::Vector3::Up(), engine::Flat(lastSeenPosition_ - transform().position())).Normalized();
    const float side = world()->random().Value() < 0.5f ? -1.0f : 1.0f;
    // Two units to either side: with the threat straight along z, across is the x axis.
    stepPoint_ = transform().position() + across * (2 * side);
  }
  GoTo(stepPoint_, CharacterMotor::kRunSpeed);
  if (hasThreat()) FaceThreat();
  InvestigationAndFireCheck();
  if (stateTime_ >= kAvoidAndFightTime) RequestState(returnState_);
}

void FightBrain::StepRunAway(bool flee) {
  CloseFire();
  Crouch(false);
  if (stateTime_ <= time().deltaTime * 1.5f) stepPoint_ = AwayFromThreat(flee ? sightRange : retreatDistance_);
  if (GoTo(stepPoint_, CharacterMotor::kRunSpeed)) {
    // Fleeing ends the fight and forgets the threat, while running away only gains distance before
    // turning to fight again.
    if (flee) {
      DropThreat();
      RequestState(FightState::Idle);
    } else {
      RequestState(FightState::StandAndFight);
    }
  }
}

void FightBrain::StepAvoidGrenade() {
  CloseFire();
  Crouch(false);
  const Grenade* grenade = avoided_.get();
  // The handle is empty once the grenade object is gone, which counts like an explosion. Until
  // then the character waits at the escape point; afterwards it breaks off the run even if it has
  // not arrived.
  const bool safe = !grenade || grenade->exploded();
  if (GoTo(escapePoint_, CharacterMotor::kRunSpeed) || safe) {
    if (safe) RequestState(returnState_ == FightState::AvoidGrenade ? FightState::StandAndFight : returnState_);
    else StopMoving();
  }
}

void FightBrain::StepCircle() {
  if (!hasThreat()) {
    RequestState(FightState::Search);
    return;
  }
  // Keep the distance and walk round the threat, a quarter turn over the state's time.
  const engine::Vector3 offset = engine::Flat(transform().position() - lastSeenPosition_);
  const engine::Vector3 across = engine::Cross(engine::Vector3::Up(), offset).Normalized();
  // The goal moves ahead with the character and stays beyond the tolerance, so this walk never
  // arrives and only the time ends it. From (0, 0, 5) round a threat at the origin, the goal is
  // (1.5, 0, 5).
  GoTo(transform().position() + across * 1.5f, CharacterMotor::kWalkSpeed, 0.05f);
  FaceThreat();
  InvestigationAndFireCheck();
  if (stateTime_ >= kCircleTime) RequestState(FightState::StandAndFight);
}

void FightBrain::StepAssault() {
  Crouch(false);
  if (!hasThreat()) {
    RequestState(FightState::Search);
    return;
  }
  FaceThreat();
  InvestigationAndFireCheck();
  // The assault distance is the tolerance, but the order itself leads right up to the threat's
  // position, hence the explicit stop.
  if (GoTo(lastSeenPosition_, CharacterMotor::kRunSpeed, assaultDistance_)) {
    StopMoving();
    RequestState(FightState::StandAndFight);
    return;
  }
  GrenadeCheck();
}

void FightBrain::StepSearch(bool investigate) {
  CloseFire();
  if (!positionReached_) {
    if (GoTo(lastSeenPosition_, investigate ? CharacterMotor::kRunSpeed : CharacterMotor::kWalkSpeed, 0.5f)) {
      positionReached_ = true;
      arrivalTime_ = stateTime_;
      StopMoving();
    }
    return;
  }
  // Look around where the threat was last seen, then stay alert there.
  const float angle = (stateTime_ - arrivalTime_) * 1.5f;
  transform().LookAt(transform().position() + engine::Vector3{std::sin(angle), 0, std::cos(angle)});
  if (stateTime_ - arrivalTime_ >= kSearchLookTime) RequestState(FightState::IdleAlerted);
}

void FightBrain::StepCall() {
  StopMoving();
  if (engine::GameObject* known = threat()) {
    for (const auto& handle : world()->Subsystem<TaggedObjects>().Find(gameObject().tag())) {
      engine::GameObject* ally = handle.get();
      FightBrain* theirs = ally ? ally->GetComponent<FightBrain>() : nullptr;
      if (!theirs || theirs == this || theirs->hasThreat()) continue;
      if (engine::Distance(ally->transform().position(), transform().position()) > callRadius_) continue;
      // Set before SetThreat, so that whatever reacts to the new threat there already finds its
      // position. Allies with a threat of their own were passed over above and keep it.
      theirs->lastSeenPosition_ = lastSeenPosition_;
      theirs->SetThreat(known);
    }
  }
  RequestState(FightState::TakeCover);
}

void FightBrain::StepProcess() {
  StopMoving();
  // Returning to Process itself would start the wait over, so Idle takes its place.
  if (stateTime_ >= processSeconds_) RequestState(returnState_ == FightState::Process ? FightState::Idle : returnState_);
}

}  // namespace framework
