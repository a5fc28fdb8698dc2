#pragma once

#include <string_view>
#include <vector>

#include "agents/AgentState.h"
#include "agents/AttackerType.h"
#include "agents/Temperament.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace agents {

// An enemy agent such as the boss. It starts aggressive and brave with its starting health; each
// frame it walks at its target until it is within attack range, then shoots at it by ray, a shot
// every shotInterval while it sees the target. Hits come in through Damage. When its share of the
// starting health falls to fleePercentage it turns cautious and cowardly and runs away from its
// target; at 0 health it dies, is thrown by the hit's ragdoll force and fights no more.
//
// A shot that reaches the target's object (or a child of it) sends it kShotMessage with the shot
// damage as an int; nobody needs to answer it. At death, once, the agent's own object is sent
// kDiedMessage (nobody needs to answer it) and then the OnAgentDied hook runs.
class Agent : public engine::Behaviour {
 public:
  static constexpr std::string_view kShotMessage = "OnAgentShot";
  static constexpr std::string_view kDiedMessage = "OnAgentDied";

  static void Describe(engine::ComponentType::Builder& type);

  // The damage entry point. `amount` (times criticalMultiplier for a critical hit) comes off the
  // health; the hit is remembered with its attacker, who becomes the target when the agent has
  // none. On the hit that kills, the body is pushed away from the attacker with `ragdollForce` as
  // an impulse. A dead agent ignores hits; a negative amount is refused with a log line.
  void Damage(int amount, AttackerType attackerType, engine::Transform* attacker, int ragdollForce, bool critical);

  int health() const { return health_; }
  int startingHealth() const { return startingHealth_; }
  // Read at Awake. Below 1 is refused with a log line.
  void SetStartingHealth(int health);
  // A share of the starting health, 0 to 1: the agent flees once health / startingHealth is at
  // or below it. Outside 0..1 is refused with a log line.
  float fleePercentage() const { return fleePercentage_; }
  void SetFleePercentage(float share);
  bool alive() const { return state_ != AgentState::Dead; }
  AgentState state() const { return state_; }
  Aggression aggression() const { return aggression_; }
  Courage courage() const { return courage_; }

  engine::Transform* target() const { return target_.get(); }
  void SetTarget(engine::Transform* target) { target_ = target; }
  AttackerType lastAttackerType() const { return lastAttackerType_; }
  engine::Transform* lastAttacker() const { return lastAttacker_.get(); }
  int shotsFired() const { return shotsFired_; }
  int shotsHit() const { return shotsHit_; }

  // World units per second.
  float moveSpeed = 2;
  float fleeSpeed = 4;
  // The agent stops approaching and starts shooting within this distance; shots reach this far.
  float attackRange = 12;
  float shotInterval = 1;
  int shotDamage = 5;
  // Heights above the agent's and the target's origins between which a shot flies.
  float eyeHeight = 1.5f;
  float aimHeight = 1;
  float criticalMultiplier = 2;

  void Awake() override;
  void Update() override;

 protected:
  // Runs at the end of Awake, once the agent's health and temperament are set.
  virtual void OnAgentInitialized() {}
  // Runs once, inside Damage, when the agent has just turned cautious and cowardly and before it
  // starts running.
  virtual void OnFleeDecided() {}
  // Runs once, inside the Damage call that kills the agent, after its ragdoll push and after
  // kDiedMessage went to its object.
  virtual void OnAgentDied() {}

 private:
  bool ShouldFlee() const;
  void Flee();
  void Die(const engine::Transform* attacker, int ragdollForce);
  void PushRagdoll(const engine::Transform* attacker, int ragdollForce);
  void Fight(const engine::Transform& target);
  void Walk(engine::Vector3 direction, float distance);
  void Shoot(const engine::Transform& target);

  engine::Handle<engine::Transform> target_;
  engine::Handle<engine::Transform> lastAttacker_;
  int startingHealth_ = 100;
  int health_ = 100;
  float fleePercentage_ = 0.25f;
  AgentState state_ = AgentState::Idle;
  Aggression aggression_ = Aggression::Aggressive;
  Courage courage_ = Courage::Brave;
  AttackerType lastAttackerType_ = AttackerType::Other;
  float shotTimer_ = 0;
  int shotsFired_ = 0;
  int shotsHit_ = 0;
  // Kept from shot to shot, so that shooting allocates nothing.
  std::vector<engine::RaycastHit> shotHits_;
};

}  // namespace agents
