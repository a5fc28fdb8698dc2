#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A rectangle on the screen in pixels: its bottom-left corner, y up (as engine::Input reports the
// pointer), and its size.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The left and bottom edges are inside, the right and top ones outside.
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
