#pragma once

#include "engine/core/Component.h"

namespace game {

// Scene data only: marks an enemy with the id of the spawner it belongs to. Nothing sets or
// reads the id.
class AISpawn : public engine::Component {
 private:
  [[maybe_unused]] int SpawnerID = 0;
};

}  // namespace game
