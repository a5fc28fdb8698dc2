/*
 * Turns a held button into timed hits along a ray. Every frame Update advances the timer and has
 * AimRay rebuild ray_ before it looks at the timer or the button, so the ray is current even when
 * no attack is made. Strike runs only when the object the ray meets carries an Agent, and it alone
 * resets the timer.
 */
#include "game/combat/DamageAISystem.h"

#include <limits>

#include "agents/Agent.h"
#include "agents/CombatText.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/player/RootObject.h"

namespace game {
namespace {

// The view's centre; the aspect plays no part there.
constexpr engine::Vector2 kViewCentre{0.5f, 0.5f};

}  // namespace

void DamageAISystem::Describe(engine::ComponentType::Builder& type) {
  type.Field<&DamageAISystem::AttackDistance>("AttackDistance")
      .Field<&DamageAISystem::AttackTime>("AttackTime")
      .Field<&DamageAISystem::DamageAmountMin>("DamageAmountMin")
      .Field<&DamageAISystem::DamageAmountMax>("DamageAmountMax")
      .Field<&DamageAISystem::m_PlayerType>("m_PlayerType")
      .Field<&DamageAISystem::PlayerObject>("PlayerObject")
      .Field<&DamageAISystem::PlayerCamera>("PlayerCamera");
}

void DamageAISystem::Update() {
  m_Timer += time().deltaTime;
  if (!AimRay()) return;
  // The timer starts at 0, so the first hit too waits a full AttackTime; holding the button
  // meanwhile is enough.
  if (m_Timer < AttackTime || !world()->Subsystem<engine::Input>().pointerButton().held) return;
  const auto hit = world()->Subsystem<engine::PhysicsWorld>().Raycast(ray_.origin, ray_.direction, AttackDistance);
  if (hit && hit->gameObject->GetComponent<agents::Agent>()) Strike(*hit->gameObject);
}

bool DamageAISystem::AimRay() {
  if (m_PlayerType == PlayerType::FirstPerson) {
    if (const engine::Camera* camera = PlayerCamera.get()) {
      ray_ = engine::ViewportPointToRay(*camera, kViewCentre, 1);
      return true;
    }
  } else if (const engine::GameObject* player = PlayerObject.get()) {
    const engine::Transform& body = player->transform();
    // Starts half the body's vertical scale above its position: a scale of 2 raises the ray by 1
    // unit.
    ray_ = {body.position() + engine::Vector3::Up() * (body.localScale().y / 2), body.forward()};
    return true;
  }
  if (!reportedMissingStart_) {
    reportedMissingStart_ = true;
    engine::log::Error("DamageAISystem on " + gameObject().name() + ": no " +
                       (m_PlayerType == PlayerType::FirstPerson ? "PlayerCamera" : "PlayerObject") + " to attack from");
  }
  return false;
}

void DamageAISystem::Strike(engine::GameObject& struck) {
  // Both ends count: the generator's integer range leaves out its top (and must not overflow).
  const int top = DamageAmountMax < std::numeric_limits<int>::max() ? DamageAmountMax + 1 : DamageAmountMax;
  // The default 5 to 10 is asked for as Range(5, 11); a maximum at the integer limit stays as it
  // is and is itself never drawn.
  const int amount = world()->random().Range(DamageAmountMin, top);
  const engine::Vector3 shift = m_PlayerType == PlayerType::FirstPerson ? engine::Vector3::Up() * -kFirstPersonTextDrop
                                                                         : engine::Vector3::Up() * kThirdPersonTextLift;
  // Shown before the damage is dealt, so the text is placed where the agent stood when hit.
  world()->Subsystem<agents::CombatText>().Show(amount, struck.transform().position() + shift, false, false, false);
  struck.GetComponent<agents::Agent>()->Damage(amount, agents::AttackerType::Player, &RootObject(gameObject()).transform(),
                                               kRagdollForce, false);
  m_Timer = 0;
}

}  // namespace game
