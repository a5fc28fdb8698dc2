#pragma once

#include <optional>

#include "engine/math/Color.h"

namespace engine {

class Camera;
class World;

// What the world is seen through in a frame: the haze that distant shapes fade into and the sky
// behind them.
struct Atmosphere {
  struct Gradient {
    Color horizon;
    Color zenith;
  };

  float fogDensity = 0;
  Color fogColor;
  // Unset: the camera's flat background colour.
  std::optional<Gradient> sky;

  // From the first active, enabled Fog and Sky of `world`, in hierarchy order. Without a Fog, the
  // default haze in the camera's background colour.
  static Atmosphere Of(const World& world, const Camera& camera);
};

}  // namespace engine
