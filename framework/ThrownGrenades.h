#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace framework {

class Grenade;

// The grenades of a world that are in flight (thrown and not yet exploded), so that a brain can
// tell in a short look whether there is a grenade near it to keep away from before it searches
// around itself for one (world.Subsystem<ThrownGrenades>()).
class ThrownGrenades final : public engine::WorldSubsystem {
 public:
  explicit ThrownGrenades(engine::World& world) : world_(world) {}

  void Add(Grenade& grenade);
  // Whether any grenade is in flight; forgets those that exploded or went.
  bool AnyInFlight();
  // Whether a collider on the object of a grenade in flight comes within `radius` of `point`, as
  // a sphere query there would find it; forgets the grenades that exploded or went.
  bool AnyInFlightWithin(engine::Vector3 point, float radius);

 private:
  // Forgets the grenades that exploded or went.
  void ForgetEnded();

  engine::World& world_;
  std::vector<engine::Handle<Grenade>> grenades_;
};

}  // namespace framework
