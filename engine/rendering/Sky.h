#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace engine {

// A sky behind the world that shades from `horizonColor` straight ahead to `zenithColor`
// overhead (below the horizon it stays the horizon's colour), drawn instead of the camera's flat
// background colour. The renderer uses the first active, enabled Sky of the world.
class Sky : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  Color horizonColor() const { return horizonColor_; }
  void SetHorizonColor(Color color) { horizonColor_ = color; }
  Color zenithColor() const { return zenithColor_; }
  void SetZenithColor(Color color) { zenithColor_ = color; }

 private:
  Color horizonColor_{0.72f, 0.8f, 0.88f, 1};
  Color zenithColor_{0.3f, 0.47f, 0.72f, 1};
};

}  // namespace engine
