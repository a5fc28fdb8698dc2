#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

// Marks a gun button of the shop or of the mission's gun switch with the kind of gun it stands
// for: `locked` is true on assault-rifle buttons and false on sniper-rifle buttons (the name is
// the scenes' own; it says nothing about ownership).
class GunInfo : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool locked = false;
};

}  // namespace game
