/*
 * Answers whether a place shields against a threat and records which character holds it. A
 * character takes the place with Claim, which relies on IsFreeFor, and gives it up with Release.
 * Enabling and disabling the component adds it to and removes it from the world's
 * CoverPointRegistry.
 */
#include "framework/CoverPoint.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/ValueCheck.h"
#include "framework/CharacterMotor.h"
#include "framework/CoverPointRegistry.h"

namespace framework {

void CoverPoint::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CoverPoint::SetProtectionAngle>("protectionAngle");
}

engine::Vector3 CoverPoint::position() const { return transform().position(); }

engine::Vector3 CoverPoint::facing() const {
  engine::Vector3 forward = transform().forward();
  forward.y = 0;
  return forward.Normalized();
}

void CoverPoint::SetProtectionAngle(float degrees) {
  const bool within = std::isfinite(degrees) && degrees >= 0 && degrees <= 180;
  // A refused angle leaves the former one in force.
  if (!engine::check::Require(within, "CoverPoint protectionAngle", degrees, "within 0..180")) return;
  protectionAngle_ = degrees;
}

bool CoverPoint::Protects(engine::Vector3 threat) const {
  engine::Vector3 toThreat = threat - position();
  toThreat.y = 0;
  // A threat right above, below or on the point has no level direction to compare.
  if (toThreat.SqrMagnitude() < 1e-6f) return false;
  const float cosine = engine::Dot(toThreat.Normalized(), facing());
  // At 60 degrees the limit is 0.5: a threat 45 degrees off the facing gives 0.71 and is covered,
  // one at 75 degrees gives 0.26 and is not.
  return cosine >= std::cos(protectionAngle_ * 3.14159265f / 180.0f);
}

bool CoverPoint::IsFreeFor(const engine::GameObject& character) const {
  const engine::GameObject* holder = occupant();
  if (!holder || holder == &character) return true;
  // A fallen holder holds nothing.
  const CharacterMotor* motor = holder->GetComponent<CharacterMotor>();
  // A holder without a motor keeps the place.
  return motor && !motor->isAlive();
}

bool CoverPoint::Claim(engine::GameObject& character) {
  if (!IsFreeFor(character)) return false;
  occupant_ = &character;
  return true;
}

void CoverPoint::Release(const engine::GameObject& character) {
  // A former holder whose place has been taken over cannot evict the new one.
  if (occupant() == &character) occupant_ = nullptr;
}

void CoverPoint::OnEnable() { world()->Subsystem<CoverPointRegistry>().Add(*this); }

void CoverPoint::OnDisable() { world()->Subsystem<CoverPointRegistry>().Remove(*this); }

}  // namespace framework
