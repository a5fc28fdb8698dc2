#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Keeps its object's forward axis on `Target`, with the world's up as up. A target at the
// object's own position gives no direction, so the object keeps the rotation it has.
class LookAtTarget : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::GameObject> Target;

  void Update() override;
};

}  // namespace game
