#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// A picture asset by name ("sprite:chapter_2" in scene files) with its size in pixels. An empty
// name is no sprite.
struct Sprite {
  std::string name;
  Vector2 nativeSize;

  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
