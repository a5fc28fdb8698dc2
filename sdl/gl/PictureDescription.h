#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace sdl {

// One element of a picture, in the picture's pixels (origin top-left, y down), painted over the
// ones before it. Which fields matter depends on the kind.
struct PictureShape {
  enum class Kind { Rect, Gradient, Circle, Line, Polygon, Text };
  Kind kind = Kind::Rect;
  engine::Color color;
  // Rect and Gradient: the box, the corner radius and, for a gradient, the colour at the bottom
  // (`color` at the top).
  engine::Vector2 position, size;
  float radius = 0;
  engine::Color bottomColor;
  // Circle: its centre and radius. Text: the centre of the label.
  engine::Vector2 center;
  // Line: its two ends and width.
  engine::Vector2 from, to;
  float width = 1;
  // Polygon: its corners, in order.
  std::vector<engine::Vector2> points;
  // Text: the label and its size in pixels.
  std::string text;
  float textSize = 16;
  // Rect, Gradient, Circle and Polygon: when positive only an edge this wide is painted, inside
  // the shape's outline.
  float outline = 0;
};

// How a picture is generated: its size, the colour it starts from and its shapes. Pictures are
// described in content/pictures/NAME.json, NAME being the sprite or texture name:
//
//   {"size": [280, 80], "background": [0, 0, 0, 0], "shapes": [
//     {"rect": [0, 0, 280, 80], "radius": 14, "color": [0.9, 0.6, 0.1]},
//     {"gradient": [0, 0, 280, 40], "color": [1, 1, 1, 0.3], "bottom": [1, 1, 1, 0]},
//     {"circle": [140, 40, 12], "color": [1, 1, 1], "outline": 2},
//     {"line": [10, 70, 270, 70], "width": 3, "color": [0, 0, 0, 0.5]},
//     {"polygon": [[0, 80], [140, 0], [280, 80]], "color": [0.2, 0.2, 0.2]},
//     {"text": "OK", "at": [140, 40], "size": 32, "color": [0, 0, 0]}]}
//
// Colours are [r, g, b] or [r, g, b, a], 0..1; the background defaults to transparent.
struct PictureDescription {
  std::string name;
  int width = 0;
  int height = 0;
  engine::Color background = engine::Color::Clear();
  std::vector<PictureShape> shapes;

  static constexpr int kMaxSide = 4096;

  // Empty, with the reason in `error` ("shape 3: expected \"radius\" to be a number"), when the
  // text is not a description.
  static std::optional<PictureDescription> Parse(std::string name, const std::string& json, std::string& error);
};

}  // namespace sdl
