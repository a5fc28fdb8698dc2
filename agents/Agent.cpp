/*
 * Runs an agent's fight from two sides: Update, once a frame, chooses between idling, closing in,
 * shooting and running, while Damage lowers the health and may turn the agent to fleeing or dead.
 * Both meet in state_, and once it is Dead either one returns early. Awake sets the health from
 * the starting value, so a hit taken before it would be forgotten. Shots go from Update through
 * Fight to Shoot and reach the target only as a message.
 */
#include "agents/Agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/messages/MessageArg.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/ComponentLabel.h"

namespace agents {

namespace {

// An approach ends exactly at attack range only up to rounding; closer than this counts as there.
constexpr float kRangeTolerance = 1e-3f;

}  // namespace

void Agent::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Agent::SetStartingHealth>("startingHealth")
      .Field<&Agent::SetFleePercentage>("fleePercentage")
      .Field<&Agent::target_>("target")
      .Field<&Agent::moveSpeed>("moveSpeed")
      .Field<&Agent::fleeSpeed>("fleeSpeed")
      .Field<&Agent::attackRange>("attackRange")
      .Field<&Agent::shotInterval>("shotInterval")
      .Field<&Agent::shotDamage>("shotDamage")
      .Field<&Agent::eyeHeight>("eyeHeight")
      .Field<&Agent::aimHeight>("aimHeight")
      .Field<&Agent::criticalMultiplier>("criticalMultiplier");
}

void Agent::SetStartingHealth(int health) {
  // A minimum of 1 keeps the division in ShouldFlee defined. A refused value leaves the former one
  // in place.
  if (health < 1) {
    engine::log::Error(engine::ComponentLabel(*this) + ": starting health " + std::to_string(health) +
                       " is below 1");
    return;
  }
  startingHealth_ = health;
}

void Agent::SetFleePercentage(float share) {
  // Negating the range test refuses NaN as well, since both comparisons are false for it.
  if (!(share >= 0 && share <= 1)) {
    engine::log::Error(engine::ComponentLabel(*this) + ": flee percentage " + std::to_string(share) +
                       " is not a share from 0 to 1");
    return;
  }
  fleePercentage_ = share;
}

void Agent::Awake() {
  health_ = startingHealth_;
  aggression_ = Aggression::Aggressive;
  courage_ = Courage::Brave;
  state_ = AgentState::Idle;
  OnAgentInitialized();
}

void Agent::Damage(int amount, AttackerType attackerType, engine::Transform* attacker, int ragdollForce,
                   bool critical) {
  if (amount < 0) {
    engine::log::Error(engine::ComponentLabel(*this) + ": damage " + std::to_string(amount) + " is negative");
    return;
  }
  if (!alive()) return;
  double dealt = critical ? static_cast<double>(amount) * criticalMultiplier : static_cast<double>(amount);
  // A negative or NaN multiplier from a scene file must not heal.
  if (!(dealt > 0)) dealt = 0;
  // Comparing before rounding keeps health from dropping below 0 and huge damage out of the int
  // conversion. Rounding can still kill: 4.6 against 5 health becomes 5 and leaves 0.
  health_ = dealt >= health_ ? 0 : health_ - static_cast<int>(std::lround(dealt));
  lastAttackerType_ = attackerType;
  lastAttacker_ = attacker;
  // Done before the flee check, because a fleeing agent without a target stands still in Update.
  if (!target_ && attacker) target_ = attacker;
  if (health_ == 0) {
    Die(attacker, ragdollForce);
  } else if (ShouldFlee()) {
    Flee();
  }
}

bool Agent::ShouldFlee() const {
  // 25 of 100 health gives 0.25, which meets the default share. Flee changes both temperaments, so
  // the test cannot pass again until Awake resets them.
  const float share = static_cast<float>(health_) / static_cast<float>(startingHealth_);
  return aggression_ == Aggression::Aggressive && courage_ == Courage::Brave && share <= fleePercentage_;
}

void Agent::Flee() {
  aggression_ = Aggression::Cautious;
  courage_ = Courage::Cowardly;
  OnFleeDecided();
  state_ = AgentState::Fleeing;
}

void Agent::Die(const engine::Transform* attacker, int ragdollForce) {
  // Set first, so that a Damage call made from the death message or the hook returns at once and
  // death happens once.
  state_ = AgentState::Dead;
  PushRagdoll(attacker, ragdollForce);
  gameObject().SendMessage(kDiedMessage, {}, engine::SendOptions::DontRequireReceiver);
  OnAgentDied();
}

void Agent::PushRagdoll(const engine::Transform* attacker, int ragdollForce) {
  auto* body = gameObject().GetComponent<engine::Rigidbody>();
  if (!body || !attacker || ragdollForce <= 0) return;
  const engine::Vector3 away = engine::Flat(transform().position() - attacker->position()).Normalized();
  body->SetIsKinematic(false);
  body->AddForce(away * static_cast<float>(ragdollForce), engine::ForceMode::Impulse);
}

void Agent::Update() {
  if (!alive()) return;
  const engine::Transform* target = target_.get();
  if (!target) {
    if (state_ != AgentState::Fleeing) state_ = AgentState::Idle;
    return;
  }
  if (state_ == AgentState::Fleeing) {
    Walk(engine::Flat(transform().position() - target->position()).Normalized(), fleeSpeed * time().deltaTime);
    return;
  }
  Fight(*target);
}

void Agent::Fight(const engine::Transform& target) {
  const engine::Vector3 offset = engine::Flat(target.position() - transform().position());
  const float distance = offset.Magnitude();
  if (distance > attackRange + kRangeTolerance) {
    state_ = AgentState::Approaching;
    // Walking clears the timer, so an agent arriving in range waits a full shotInterval before
    // shooting.
    shotTimer_ = 0;
    // The step is capped at the remaining gap: at distance 12.05 with range 12, a step of 0.1
    // becomes 0.05, so the agent does not overshoot.
    Walk(offset.Normalized(), std::min(moveSpeed * time().deltaTime, distance - attackRange));
    return;
  }
  state_ = AgentState::Shooting;
  transform().LookAt(transform().position() + offset);
  shotTimer_ += time().deltaTime;
  if (shotTimer_ < shotInterval) return;
  shotTimer_ = 0;
  Shoot(target);
}

void Agent::Walk(engine::Vector3 direction, float distance) {
  if (direction.SqrMagnitude() == 0) return;
  transform().LookAt(transform().position() + direction);
  transform().SetPosition(transform().position() + direction * distance);
}

void Agent::Shoot(const engine::Transform& target) {
  engine::World* owner = world();
  if (!owner) return;
  ++shotsFired_;
  const engine::Vector3 muzzle = transform().position() + engine::Vector3::Up() * eyeHeight;
  const engine::Vector3 aim = target.position() + engine::Vector3::Up() * aimHeight;
  auto& physics = owner->Subsystem<engine::PhysicsWorld>();
  // The added heights allow for the slant of the ray, which can be longer than the flat distance
  // Fight measured; the defaults give 12 + 1.5 + 1 = 14.5.
  physics.RaycastAll(muzzle, aim - muzzle, attackRange + eyeHeight + aimHeight, shotHits_);
  for (const engine::RaycastHit& hit : shotHits_) {
    // The agent's own colliders never block its shots.
    if (hit.gameObject->IsInSubtreeOf(gameObject())) continue;
    // The first collider outside the agent settles the shot, so the outcome depends on the order
    // of shotHits_; an obstacle listed before the target stops it.
    if (!hit.gameObject->IsInSubtreeOf(target.gameObject())) return;
    ++shotsHit_;
    hit.gameObject->SendMessage(kShotMessage, shotDamage, engine::SendOptions::DontRequireReceiver);
    return;
  }
}

}  // namespace agents
