#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace engine {

// The haze of a scene: shapes fade into `color` with distance, by 1 - exp(-density * metres).
// The renderer uses the first active, enabled Fog of the world (see Atmosphere); a scene without
// one gets a thin haze of the camera's background colour.
class Fog : public Behaviour {
 public:
  // The haze of a scene that sets none.
  static constexpr float kDefaultDensity = 0.004f;

  static void Describe(ComponentType::Builder& type);

  float density() const { return density_; }
  void SetDensity(float density) { density_ = density; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  float density_ = kDefaultDensity;
  Color color_{0.56f, 0.69f, 0.83f, 1};
};

}  // namespace engine
