#pragma once

#include "engine/core/ComponentType.h"
#include "game/combat/Enemy.h"

namespace game {

// A target to try damage on: each press on its object (see engine::ObjectPresses) deals it a
// random 0 to 99.
class Block : public Enemy {
 public:
  static constexpr int kMaxPressDamage = 99;

  // The base's field and operation, and the press "OnMouseDown".
  static void Describe(engine::ComponentType::Builder& type);

  void OnMouseDown();

  // Presses are delivered only where the world looks for them.
  void Awake() override;
};

}  // namespace game
