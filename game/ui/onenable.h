#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Switches `OnObj` on when it starts, once.
class onenable : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::GameObject> OnObj;

  void Start() override;
};

}  // namespace game
