/*
 * Keeps handles to the added grenades and answers whether one is in flight or near a point. Each
 * query first drops the ended ones, so a grenade need not report its own end.
 */
#include "framework/ThrownGrenades.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Grenade.h"

namespace framework {

void ThrownGrenades::Add(Grenade& grenade) { grenades_.emplace_back(&grenade); }

bool ThrownGrenades::AnyInFlight() {
  ForgetEnded();
  return !grenades_.empty();
}

bool ThrownGrenades::AnyInFlightWithin(engine::Vector3 point, float radius) {
  ForgetEnded();
  const auto& physics = world_.Subsystem<engine::PhysicsWorld>();
  for (const auto& grenade : grenades_) {
    for (const auto& component : grenade->gameObject().components()) {
      const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
      // Squared lengths are compared, and the edge counts: with radius 5, a gap of 3 and 4 along
      // two axes gives 25 <= 25.
      if (collider && (physics.ClosestPoint(*collider, point) - point).SqrMagnitude() <= radius * radius) return true;
    }
  }
  return false;
}

void ThrownGrenades::ForgetEnded() {
  // The null test comes first, as exploded() can be asked only of a grenade that still exists.
  std::erase_if(grenades_, [](const engine::Handle<Grenade>& grenade) { return !grenade || grenade->exploded(); });
}

}  // namespace framework
