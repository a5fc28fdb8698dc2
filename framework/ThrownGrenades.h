#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {
class World;
}

namespace framework {

class Grenade;

// The grenades of a world that are in flight (thrown and not yet exploded), so that a brain can
// tell in one look whether there is any grenade to keep away from before it searches around
// itself for one (world.Subsystem<ThrownGrenades>()).
class ThrownGrenades final : public engine::WorldSubsystem {
 public:
  explicit ThrownGrenades(engine::World& /*world*/) {}

  void Add(Grenade& grenade);
  // Whether any grenade is in flight; forgets those that exploded or went.
  bool AnyInFlight();

 private:
  std::vector<engine::Handle<Grenade>> grenades_;
};

}  // namespace framework
