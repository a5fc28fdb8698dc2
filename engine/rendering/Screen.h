#pragma once

#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector2.h"

namespace engine {

class World;

// The size in pixels of the screen a world is shown on (world.Subsystem<Screen>()). The window
// sets it from its drawable size; a headless world keeps the canvases' reference size.
class Screen final : public WorldSubsystem {
 public:
  static constexpr Vector2 kDefaultSize{1280, 720};

  explicit Screen(World& /*world*/) {}

  Vector2 size() const { return size_; }
  int width() const { return static_cast<int>(size_.x); }
  int height() const { return static_cast<int>(size_.y); }
  // A size that is not positive and finite is refused with a log line.
  void SetSize(Vector2 pixels);

 private:
  Vector2 size_ = kDefaultSize;
};

}  // namespace engine
