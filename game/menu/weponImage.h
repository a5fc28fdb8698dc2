#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

// Marks a picture of the shop as standing for an assault rifle (`Assault` true) or a sniper rifle.
class weponImage : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool Assault = false;
};

}  // namespace game
