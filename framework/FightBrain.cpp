/*
 * Drives a fighting character as a state machine around one remembered threat. Each Update looks
 * for threats, applies the pending state change, runs the current state's step and finally any
 * grenade throw that is due. RequestState only stores a wish for ApplyPendingState to carry out,
 * while SwitchState enters the state at once. Other components on the object are steered through
 * messages such as ToOpenFire, sent by SendOrder, which also remembers what was last ordered. Look
 * keeps lastSeenPosition_ and lastSeenAt_, on which aiming, investigating and throwing rely.
 */
#include "framework/FightBrain.h"

#include "engine/physics/LayerMaskReader.h"
#include "engine/scenes/FieldWriters.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "framework/SharedActionFlags.h"
#include "framework/TaggedObjects.h"
#include "framework/ThrownGrenades.h"

namespace framework {
namespace {

// Candidates and allies are found by tag, which walks every object: once a second is enough.
constexpr double kRefreshEvery = 1;
// How often a brain looks around for live grenades.
constexpr double kAvoidCheckEvery = 0.2;
// A threat's eyes and body are this high above its origin.
constexpr float kThreatBodyHeight = 1.2f;

// A fallen threat is no threat.
bool IsDown(const engine::GameObject& target) {
  // A tagged object without a motor can never be down, so it stays a valid threat as long as it
  // exists and is active.
  const CharacterMotor* motor = target.GetComponent<CharacterMotor>();
  return motor && !motor->isAlive();
}

}  // namespace

void FightBrain::Describe(engine::ComponentType::Builder& type) {
  type.Field<&FightBrain::SetEnabled>("enabled")  // off: waits, say for its character to walk in
      .Field<&FightBrain::SetStartState>("startState")
      .Field<&FightBrain::SetThreatTag>("threatTag")
      .Field<&FightBrain::sightRange>("sightRange").Min(0)
      .Field<&FightBrain::takeCoverChance>("takeCoverChance").Range(0, 1)
      .Field<&FightBrain::coverSearchRadius_>("coverSearchRadius").Min(0)
      .Field<&FightBrain::SetKeepPosition>("keepPosition")
      .Field<&FightBrain::SetKeepPositionIndefinitely>("keepPositionIndefinitely")
      .Field<&FightBrain::investigateAfter>("investigateAfter").Min(0)
      .Field<&FightBrain::forgetAfter_>("forgetAfter").Min(0)
      .Field<&FightBrain::grenadeMinRange_>("grenadeMinRange").Min(0)
      .Field<&FightBrain::grenadeMaxRange_>("grenadeMaxRange").Min(0)
      .Field<&FightBrain::grenadeInterval>("grenadeInterval").Min(0)
      .Field<&FightBrain::grenadeChance>("grenadeChance").Range(0, 1)
      .Field<&FightBrain::grenadeWindup_>("grenadeWindup").Min(0)
      .Field<&FightBrain::grenadeAvoidRadius_>("grenadeAvoidRadius").Min(0)
      .Field<&FightBrain::allySpacing_>("allySpacing").Min(0)
      .Field<&FightBrain::coverHideTime>("coverHideTime").Min(0)
      .Field<&FightBrain::coverPopTime_>("coverPopTime").Min(0)
      .Field<&FightBrain::assaultDistance_>("assaultDistance").Min(0)
      .Field<&FightBrain::retreatDistance_>("retreatDistance").Min(0)
      .Field<&FightBrain::SetPatrolPoints>("patrolPoints")
      .Field<&FightBrain::keepCloseTarget_>("keepCloseTarget")
      .Field<&FightBrain::keepCloseDistance_>("keepCloseDistance").Min(0)
      .Field<&FightBrain::fleeHealth>("fleeHealth").Range(0, 1)
      .Field<&FightBrain::callRadius_>("callRadius").Min(0)
      .Operation<&FightBrain::OnHitTaken>("OnHitTaken");
}

void FightBrain::SetKeepPosition(engine::Vector3 position) {
  keepPosition_ = position;
  keepPositionSet_ = true;
}

void FightBrain::Awake() {
  motor_ = gameObject().GetComponent<CharacterMotor>();
  movement_ = gameObject().GetComponent<CharacterMovement>();
}

void FightBrain::Start() {
  // A flag marks a position that was set, so the world origin can be a keep position too.
  if (!keepPositionSet_) keepPosition_ = transform().position();
  if (startState_ != FightState::None) SwitchState(startState_);
}

// A disabled brain gets no more updates that could end its process, so the shared flag is given
// back here.
void FightBrain::OnDisable() { EndProcessFlag(); }

void FightBrain::EndProcessFlag() {
  // Leaving the state, death and disabling can all come here for one process; processFlagged_
  // makes sure each BeginProcess is answered by one EndProcess at most.
  if (!processFlagged_ || !world()) return;
  world()->Subsystem<SharedActionFlags>().EndProcess();
  processFlagged_ = false;
}

// --- States ----------------------------------------------------------------------------------

void FightBrain::RequestState(FightState state) {
  // The last request wins. Asking for the current state while another is pending is therefore not
  // ignored: it replaces that request, and ApplyPendingState then drops it, which cancels the
  // change.
  if (state == state_ && pendingState_ == FightState::None) return;
  pendingState_ = state;
}

void FightBrain::SwitchState(FightState state) {
  pendingState_ = state;
  ApplyPendingState();
  pendingState_ = state;
}

void FightBrain::ApplyPendingState() {
  const FightState next = pendingState_;
  pendingState_ = FightState::None;
  // A state is not entered again while it is current, so its timers and search results carry on.
  if (next == FightState::None || next == state_) return;
  EnterState(next);
}

void FightBrain::EnterState(FightState next) {
  const FightState previous = state_;
  // Must come before state_ is overwritten and before a new process could begin, so that the
  // shared count stays paired.
  if (previous == FightState::Process) EndProcessFlag();
  state_ = next;
  stateTime_ = 0;
  positionReached_ = false;
  arrivalTime_ = 0;
  coverSearch_ = Search::NotRun;
  nextCoverSearchAt_ = 0;
  avoidFailed_ = false;
  if (next != FightState::FightInCover && next != FightState::HideInCover && next != FightState::SwitchCover) {
    // Only the cover states keep the character in its cover.
    if (next != FightState::TakeCover && next != FightState::TakeDefenceCover) LeaveCover();
  }
  if (next == FightState::Process) {
    world()->Subsystem<SharedActionFlags>().BeginProcess();
    processFlagged_ = true;
    StopMoving();
    CloseFire();
  }
  // Called last, so the hook finds the new state in place with its timers at zero.
  OnStateEntered(previous);
}

void FightBrain::RunProcess(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    engine::log::Error("FightBrain on " + gameObject().name() + " refused a process of " + std::to_string(seconds) + " s");
    return;
  }
  // A process ordered during another keeps the first return state; otherwise the brain would
  // return to Process itself. In that case only processSeconds_ changes, as the state is not
  // entered again and stateTime_ runs on.
  if (!isRunningProcess()) returnState_ = upcomingState();
  processSeconds_ = seconds;
  RequestState(FightState::Process);
}

// --- Update ----------------------------------------------------------------------------------

void FightBrain::Update() {
  CharacterMotor* motor = motor_.get();
  if (!motor || !motor->isAlive()) {
    // A process ends with its character.
    EndProcessFlag();
    return;
  }
  // Time is added before a change is applied, so a new state's first step sees stateTime_ at 0.
  // Requests from OnBrainUpdate and Look take effect in this same frame, while those made in Step
  // wait for the next one.
  stateTime_ += time().deltaTime;
  OnBrainUpdate();
  Look();
  ApplyPendingState();
  Step();
  // Runs whatever the state is, so a throw being wound up survives a change of state.
  ThrowStep();
}

void FightBrain::Step() {
  switch (state_) {
    case FightState::None: StepNone(); break;
    case FightState::Idle: StepIdle(false); break;
    case FightState::IdleAlerted: StepIdle(true); break;
    case FightState::Patrol: StepPatrol(); break;
    case FightState::StandAndFight: StepStandAndFight(); break;
    case FightState::KeepCloseTo: StepKeepCloseTo(); break;
    case FightState::KeepPosition: StepKeepPosition(); break;
    case FightState::TakeCover: StepTakeCover(transform().position()); break;
    case FightState::TakeDefenceCover: StepTakeCover(keepPosition_); break;
    case FightState::SwitchCover: StepSwitchCover(); break;
    case FightState::RetreatToCover: StepRetreatToCover(); break;
    case FightState::FightInCover: StepFightInCover(); break;
    case FightState::HideInCover: StepHideInCover(); break;
    case FightState::AvoidAndFight: StepAvoidAndFight(); break;
    case FightState::RunAway: StepRunAway(false); break;
    case FightState::AvoidGrenade: StepAvoidGrenade(); break;
    case FightState::Circle: StepCircle(); break;
    case FightState::Assault: StepAssault(); break;
    case FightState::Search: StepSearch(false); break;
    case FightState::Investigate: StepSearch(true); break;
    case FightState::Flee: StepRunAway(true); break;
    case FightState::Call: StepCall(); break;
    case FightState::Process: StepProcess(); break;
  }
  // Checked after the state's step, so fleeing replaces whatever that step requested. With
  // fleeHealth 0.25 it starts below a quarter of full health; 0 turns it off, and a running
  // process is left to finish.
  if (fleeHealth > 0 && HealthFraction() < fleeHealth && upcomingState() != FightState::Flee && !isRunningProcess()) {
    RequestState(FightState::Flee);
  }
}

// --- Threat ----------------------------------------------------------------------------------

void FightBrain::RefreshCandidates() {
  candidates_ = world()->Subsystem<TaggedObjects>().Find(threatTag_);
  candidatesAt_ = time().time;
}

bool FightBrain::Sees(const engine::GameObject& target, engine::Vector3& seenAt) {
  // Needs a motor; Update has checked for one before Look gets here.
  const engine::Vector3 eye = motor_->aimOrigin();
  const engine::Vector3 body = target.transform().position() + engine::Vector3::Up() * kThreatBodyHeight;
  const engine::Vector3 toBody = body - eye;
  const float distance = toBody.Magnitude();
  if (distance > sightRange || distance < 1e-4f) return false;
  // The ray runs half a metre past the body point, but a foreign hit blocks the view only when it
  // lies more than 0.05 m short of it. For a threat 10 m away, a wall at 9 m hides it and a
  // surface at 9.97 m does not.
  auto hit = world()->Subsystem<engine::PhysicsWorld>().Raycast(eye, toBody, distance + 0.5f,
                                                                engine::LayerMask::All(), engine::QueryTriggers::Ignore);
  // Nothing at all in the way also counts: a threat without colliders is seen where it stands.
  if (hit && !hit->gameObject->IsInSubtreeOf(target) && hit->distance < distance - 0.05f) return false;
  seenAt = target.transform().position();
  return true;
}

void FightBrain::Look() {
  // A negative time means the search has not run yet, so the first look always fills the list.
  if (candidatesAt_ < 0 || time().time - candidatesAt_ >= kRefreshEvery) RefreshCandidates();
  threatInSight_ = false;
  engine::GameObject* current = threat();
  if (current && IsDown(*current)) {
    DropThreat();
    current = nullptr;
  }
  engine::Vector3 seenAt;
  // The present threat comes first: others are considered only while it is out of sight, so the
  // brain does not flicker between two visible enemies.
  if (current && Sees(*current, seenAt)) {
    threatInSight_ = true;
  } else {
    for (const auto& handle : candidates_) {
      engine::GameObject* candidate = handle.get();
      if (!candidate || candidate == current || !candidate->activeInHierarchy() || IsDown(*candidate)) continue;
      // The first visible candidate in list order is taken, not the nearest.
      if (Sees(*candidate, seenAt)) {
        current = candidate;
        threatInSight_ = true;
        break;
      }
    }
  }
  if (threatInSight_) {
    // Stored before SetThreat, which leaves these values alone when threatInSight_ is already
    // true.
    lastSeenPosition_ = seenAt;
    lastSeenAt_ = time().time;
    if (current != threat()) SetThreat(current);
    return;
  }
  // An unseen threat is remembered for a while. With forgetAfter_ at 8, one last seen at second 20
  // is dropped once the clock passes 28.
  if (hasThreat() && time().time - lastSeenAt_ > forgetAfter_) DropThreat();
}

void FightBrain::SetThreat(engine::GameObject* newThreat) {
  engine::GameObject* previous = threat();
  if (newThreat == previous) return;
  threat_ = newThreat;
  if (!newThreat) return;
  // A threat learned of without being seen, such as an attacker, starts with its present position
  // and a fresh memory time; otherwise the next Look could forget it at once.
  if (!threatInSight_) {
    lastSeenPosition_ = newThreat->transform().position();
    lastSeenAt_ = time().time;
  }
  ReactToNewThreat(previous);
}

void FightBrain::ReactToNewThreat(engine::GameObject* previous) {
  const bool chanceApplies = OnNewThreat(previous);
  const FightState upcoming = upcomingState();
  const bool calm = upcoming == FightState::Idle || upcoming == FightState::IdleAlerted || upcoming == FightState::Patrol ||
                    upcoming == FightState::Search || upcoming == FightState::Investigate;
  // The chance is tested for 0 first, so a brain that never takes cover draws no random number. A
  // successful draw ends the reaction even when the character already has cover, and then no state
  // is requested.
  if (chanceApplies && upcoming != FightState::None && takeCoverChance > 0 && world()->random().Value() < takeCoverChance) {
    if (!hasCover()) RequestState(FightState::TakeCover);
    return;
  }
  // A brain already fighting or hiding carries on in its state and merely has a new target.
  if (!calm) return;
  RequestState(callRadius_ > 0 ? FightState::Call : FightState::StandAndFight);
}

void FightBrain::DropThreat() {
  // The last seen place and time are kept, so code that runs later can still read them.
  threat_ = nullptr;
  threatInSight_ = false;
}

// --- Orders ----------------------------------------------------------------------------------

void FightBrain::SendOrder(std::string_view order) {
  // These flags record the last order sent, not what the receiver did with it; EnemyFire, for one,
  // may refuse to open fire. Orders must go through here, since one sent directly would leave the
  // flags stale and OpenFire, CloseFire or Crouch would then skip a needed message.
  if (order == "ToOpenFire") fireOpen_ = true;
  if (order == "ToCloseFire") fireOpen_ = false;
  if (order == "ToCrouch") crouchOrdered_ = true;
  if (order == "ToStopCrouching") crouchOrdered_ = false;
  gameObject().SendMessage(order, {}, engine::SendOptions::DontRequireReceiver);
}

void FightBrain::OpenFire() {
  if (!fireOpen_) SendOrder("ToOpenFire");
}

void FightBrain::CloseFire() {
  if (fireOpen_) SendOrder("ToCloseFire");
}

void FightBrain::Crouch(bool crouch) {
  if (crouch != crouchOrdered_) SendOrder(crouch ? "ToCrouch" : "ToStopCrouching");
}

void FightBrain::FaceThreat() {
  if (!motor_) return;
  // The height difference is removed so that the body turns without tilting; only the aim below
  // goes up or down. A threat right overhead leaves no level direction, and the body then keeps
  // its heading.
  const engine::Vector3 flat = engine::Flat(lastSeenPosition_ - transform().position());
  if (flat.SqrMagnitude() > 1e-6f) transform().LookAt(transform().position() + flat);
  motor_->AimAt(lastSeenPosition_ + engine::Vector3::Up() * kThreatBodyHeight);
}

bool FightBrain::InvestigationAndFireCheck() {
  if (!world()) return false;
  if (!hasThreat()) {
    CloseFire();
    return false;
  }
  if (threatInSight_) {
    OpenFire();
    return false;
  }
  CloseFire();
  // True means it is time to go and look. With investigateAfter at 3, sight lost at second 10
  // gives true after second 13. If forgetAfter_ is shorter than that, Look drops the threat first
  // and this point is not reached.
  return time().time - lastSeenAt_ > investigateAfter;
}

bool FightBrain::AvoidanceCheck() {
  // Between checks the answer is false even with a grenade near by, so false does not mean that
  // the ground is clear.
  if (!world() || time().time < nextAvoidCheckAt_) return false;
  nextAvoidCheckAt_ = time().time + kAvoidCheckEvery;
  // Looking around costs a query and a component search per collider near by: not worth it while
  // no grenade in the air is near. Any grenade anywhere would make every soldier on a wide field
  // look around whenever one of them throws.
  const engine::Vector3 here = transform().position();
  if (!world()->Subsystem<ThrownGrenades>().AnyInFlightWithin(here, grenadeAvoidRadius_)) return false;
  std::array<engine::Collider*, 64> found{};
  const int count = world()->Subsystem<engine::PhysicsWorld>().OverlapSphereNonAlloc(here, grenadeAvoidRadius_, found);
  for (int i = 0; i < count; ++i) {
    Grenade* grenade = found[static_cast<std::size_t>(i)]->gameObject().GetComponent<Grenade>();
    if (!grenade || !grenade->thrown() || grenade->exploded()) continue;
    engine::Vector3 away = engine::Flat(here - grenade->transform().position());
    // Standing on the grenade gives no direction away from it, so the character backs off.
    if (away.SqrMagnitude() < 1e-4f) away = -transform().forward();
    // The distance is counted from the character, so the goal always lies outside the radius: with
    // radius 5 and a grenade 2 m away, it is 6 m further on and 8 m from the grenade.
    const engine::Vector3 escape = here + away.Normalized() * (grenadeAvoidRadius_ + 1);
    // A wall in the way leaves nowhere to go.
    auto blocked = world()->Subsystem<engine::PhysicsWorld>().Raycast(
        here + engine::Vector3::Up() * 0.5f, escape - here, engine::Distance(escape, here), engine::LayerMask::All(),
        engine::QueryTriggers::Ignore);
    if (blocked && !blocked->gameObject->IsInSubtreeOf(gameObject()) && !blocked->gameObject->GetComponent<Grenade>()) {
      // Stays set until the next state is entered. The first live grenade whose escape is blocked
      // ends the check.
      avoidFailed_ = true;
      return false;
    }
    // A second grenade during an escape must not make AvoidGrenade its own return state.
    if (upcomingState() != FightState::AvoidGrenade) returnState_ = upcomingState();
    avoided_ = grenade;
    escapePoint_ = escape;
    RequestState(FightState::AvoidGrenade);
    return true;
  }
  return false;
}

bool FightBrain::AllySpacingCheck() {
  if (!motor_ || allySpacing_ <= 0 || (movement_ && movement_->isMoving())) return false;
  if (alliesAt_ < 0 || time().time - alliesAt_ >= kRefreshEvery) {
    allies_.clear();
    for (const auto& handle : world()->Subsystem<TaggedObjects>().Find(gameObject().tag())) {
      const engine::GameObject* ally = handle.get();
      // Only objects that share the tag and have a brain count as allies, so tagged scenery or a
      // player does not push the character about.
      if (ally && ally != &gameObject() && ally->GetComponent<FightBrain>()) allies_.push_back(handle);
    }
    alliesAt_ = time().time;
  }
  const engine::Vector3 here = transform().position();
  for (const auto& handle : allies_) {
    const engine::GameObject* ally = handle.get();
    if (!ally) continue;
    const engine::Vector3 apart = engine::Flat(here - ally->transform().position());
    const float distance = apart.Magnitude();
    if (distance >= allySpacing_) continue;
    const engine::Vector3 away = distance > 1e-3f ? apart / distance : transform().right();
    // The extra 0.2 m keeps the next check from firing again at the very edge. With spacing 2 and
    // an ally 1.5 m away, the character walks 0.7 m and ends 2.2 m from where the ally stood.
    GoTo(here + away * (allySpacing_ - distance + 0.2f), CharacterMotor::kWalkSpeed, 0.05f);
    return true;
  }
  return false;
}

bool FightBrain::GrenadeCheck() {
  if (!motor_) return false;
  CharacterMotor& motor = *motor_;
  // A throwAt_ of 0 or more means a throw is already being wound up.
  if (throwAt_ >= 0 || !threatInSight_ || motor.grenades < 1 || time().time < nextGrenadeAt_) return false;
  const float distance = engine::Distance(lastSeenPosition_, transform().position());
  if (distance < grenadeMinRange_ || distance > grenadeMaxRange_) return false;
  // Set before the draw, so a failed draw costs a whole interval too. With an interval of 5 and a
  // chance of 0.5, there is at most one draw every 5 seconds, not one per frame.
  nextGrenadeAt_ = time().time + grenadeInterval;
  if (world()->random().Value() >= grenadeChance) return false;
  if (!motor.TakeOutGrenade()) return false;
  throwAt_ = time().time + grenadeWindup_;
  return true;
}

void FightBrain::ThrowStep() {
  if (throwAt_ < 0 || !engine::HasReached(time().time, throwAt_)) return;
  throwAt_ = -1;
  CharacterMotor& motor = *motor_;
  // The throw goes to the last seen place, even if the threat slipped out of sight during the
  // windup.
  motor.AimAt(lastSeenPosition_);
  Grenade* grenade = motor.ReadyGrenade() ? motor.ThrowGrenade() : nullptr;
  // Called whether or not a grenade left, so an attempt that fails is also brought to an end.
  motor.CancelGrenade();
  if (grenade) LobTowards(*grenade, lastSeenPosition_);
}

void FightBrain::LobTowards(Grenade& grenade, engine::Vector3 target) {
  engine::Rigidbody* body = grenade.gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  // The motor throws as hard as it always does; a brain means to land it at the threat's feet,
  // so it lobs at 45 degrees with the speed that reaches there: v^2 = g R^2 / (h + R).
  const engine::Vector3 start = grenade.transform().position();
  const engine::Vector3 across = engine::Flat(target - start);
  const float range = across.Magnitude();
  const float height = start.y - target.y;
  const float gravity = -world()->Subsystem<engine::PhysicsWorld>().gravity().y;
  // A target at 45 degrees or more above the start cannot be reached by a 45 degree lob, and the
  // formula would divide by zero or take a negative root. The motor's own velocity then stays.
  if (range < 1e-3f || height + range <= 0 || gravity <= 0) return;
  // With gravity 9.81, a range of 10 and equal heights this gives 9.9 m/s, or 7 m/s each across
  // and up. Starting 1.5 m higher, 9.2 m/s is enough.
  const float speed = std::sqrt(gravity * range * range / (height + range));
  const float part = speed * std::sqrt(0.5f);
  body->SetVelocity(across / range * part + engine::Vector3::Up() * part);
}

void FightBrain::OnHitTaken(const HitRecord& hit) {
  if (!motor_ || !motor_->isAlive() || !isActiveAndEnabled()) return;
  // A hit does not pull the brain off a threat it already has, and a character hurt by its own
  // doing does not become its own enemy.
  if (engine::GameObject* attacker = hit.attacker.get(); attacker && !hasThreat() && attacker != &gameObject()) {
    SetThreat(attacker);
  }
  // Read after SetThreat, which may have requested a state of its own. States not named here take
  // the hit without changing course.
  switch (upcomingState()) {
    case FightState::FightInCover: RequestState(FightState::HideInCover); break;
    case FightState::StandAndFight: returnState_ = FightState::StandAndFight; RequestState(FightState::AvoidAndFight); break;
    default: break;
  }
}

}  // namespace framework
