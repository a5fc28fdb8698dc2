/*
 * Stores a new screen size when both extents are positive and finite; otherwise the previous size
 * stays.
 */
#include "engine/rendering/Screen.h"

#include <cmath>

#include "engine/platform/ValueCheck.h"

namespace engine {

void Screen::SetSize(Vector2 pixels) {
  const bool usable = std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x > 0 && pixels.y > 0;
  if (!check::Require(usable, "Screen size", {pixels.x, pixels.y}, "positive and finite")) return;
  size_ = pixels;
}

}  // namespace engine
