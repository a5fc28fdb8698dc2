#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The wave spawner, as far as a kill volume reaches it: the flag that asks it to top up its
// current wave after an enemy was removed without a kill.
class Spawner : public engine::Behaviour {
 public:
  bool Destroyed = false;
};

}  // namespace game
