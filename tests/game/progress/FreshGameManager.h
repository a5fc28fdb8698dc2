#pragma once

#include "engine/core/World.h"
#include "game/progress/GameManager.h"

namespace game::testing {

// Gives a test the progress object that a new process would have, connected to `world`, and
// throws it away again at the end, so that no test sees another's values.
class FreshGameManager {
 public:
  explicit FreshGameManager(engine::World& world) {
    GameManager::instance.reset();
    GameManager::Connect(world);
  }
  ~FreshGameManager() { GameManager::instance.reset(); }
  FreshGameManager(const FreshGameManager&) = delete;
  FreshGameManager& operator=(const FreshGameManager&) = delete;
};

}  // namespace game::testing
