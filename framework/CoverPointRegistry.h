#pragma once

#include <vector>

#include "engine/core/WorldSubsystem.h"

namespace engine {
class World;
}

namespace framework {

class CoverPoint;

// The enabled cover points of a world (world.Subsystem<CoverPointRegistry>()), so that a brain's
// cover search looks at cover points only instead of walking every object.
class CoverPointRegistry final : public engine::WorldSubsystem {
 public:
  explicit CoverPointRegistry(engine::World& /*world*/) {}

  void Add(CoverPoint& cover);
  void Remove(CoverPoint& cover);
  // Valid until the next Add or Remove.
  const std::vector<CoverPoint*>& covers() const { return covers_; }

 private:
  std::vector<CoverPoint*> covers_;
};

}  // namespace framework
