/*
 * Paints a picture on the CPU, mostly from signed distances. RasterizePicture fills a Canvas with
 * the background, then hands each shape in list order to Paint, which gives Canvas::Cover a
 * bounding box and a callback telling the colour and coverage at a pixel centre. Cover blends the
 * result over what is already there, so list order decides what lies on top. Text takes its
 * coverage from a glyph atlas instead of a distance. Values become bytes only at the end, so
 * rounding does not build up across layers.
 */
#include "sdl/gl/PictureRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sdl/gl/TextLayout.h"
#include "sdl/gl/Utf8.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Vector2;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

// A picture being painted: premultiplied RGBA in floats, so that many layers keep their precision.
class Canvas {
 public:
  // Neither size may be negative, as the casts would turn it into a huge count.
  Canvas(int width, int height, Color background)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = background.r * background.a;
      pixels_[i + 1] = background.g * background.a;
      pixels_[i + 2] = background.b * background.a;
      pixels_[i + 3] = background.a;
    }
  }

  // Calls `paint(point)` for each pixel centre within [min, max] (grown by a pixel for the smoothed
  // edge); it returns the colour and the coverage 0..1 there.
  template <class Paint>
  void Cover(Vector2 min, Vector2 max, const Paint& paint) {
    // The box is clipped to the canvas here because Blend indexes without a check; a box wholly
    // outside leaves both loops empty. For min.x 10 and max.x 20 the columns run from 9 to 20.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        Color color;
        const float coverage = paint(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, color);
        if (coverage > 0) Blend(x, y, color, coverage);
      }
    }
  }

  Bitmap ToBitmap() const {
    Bitmap bitmap(width_, height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
      // The bytes stay premultiplied: half-transparent white comes out as 128 in all four
      // channels.
      bitmap.pixels[i] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f));
    }
    return bitmap;
  }

 private:
  // Source-over on premultiplied pixels: `color` arrives with straight alpha and is multiplied
  // here. White of alpha 0.5 at full coverage over opaque black gives 0.5 in the colour channels
  // and 0.5 + 1 * 0.5 = 1 in alpha.
  void Blend(int x, int y, Color color, float coverage) {
    float* pixel =
        &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const float alpha = color.a * std::min(coverage, 1.0f);
    const float keep = 1 - alpha;
    pixel[0] = color.r * alpha + pixel[0] * keep;
    pixel[1] = color.g * alpha + pixel[1] * keep;
    pixel[2] = color.b * alpha + pixel[2] * keep;
    pixel[3] = alpha + pixel[3] * keep;
  }

  int width_, height_;
  std::vector<float> pixels_;
};

// Signed distances: negative inside, positive outside, in pixels.
float RoundedBoxDistance(Vector2 point, Vector2 position, Vector2 size, float radius) {
  const Vector2 half = size * 0.5f;
  const Vector2 center = position + half;
  // A radius beyond half the shorter side is cut to it, so the inner box below never gets a
  // negative size.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Symmetry folds the point into one quadrant, measured from the corner of the box shrunk by r.
  // At the centre of a 20 by 10 box with radius 2, q is (-8, -3), and the result is -3 - 2 = -5:
  // five pixels to the nearest edge.
  const Vector2 q{std::abs(point.x - center.x) - (half.x - r), std::abs(point.y - center.y) - (half.y - r)};
  const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vector2 point, Vector2 from, Vector2 to) {
  const Vector2 along = to - from;
  const Vector2 offset = point - from;
  const float lengthSquared = Dot(along, along);
  // Clamping to the ends gives lines round caps. A segment of no length would divide by zero, so
  // it counts as the point `from`.
  const float t = lengthSquared > 0 ? std::clamp(Dot(offset, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(offset - along * t);
}

// Needs at least one corner; Paint asks for three. `j` trails `i` and starts at the last corner,
// which closes the outline. Distances stay squared until the end, so one square root is enough.
float PolygonDistance(Vector2 point, const std::vector<Vector2>& corners) {
  float nearest = Dot(point - corners[0], point - corners[0]);
  float sign = 1;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
    const Vector2 edge = corners[j] - corners[i];
    const Vector2 offset = point - corners[i];
    const float lengthSquared = Dot(edge, edge);
    const float t = lengthSquared > 0 ? std::clamp(Dot(offset, edge) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const Vector2 apart = offset - edge * t;
    nearest = std::min(nearest, Dot(apart, apart));
    // Even-odd crossings of a ray to the right decide inside or out.
    const bool above = point.y >= corners[i].y, below = point.y < corners[j].y;
    const bool left = edge.x * offset.y > edge.y * offset.x;
    // An edge counts when the point's y lies between its ends, one end included and the other not,
    // so a ray through a shared corner does not count it twice. `left` reverses its meaning with
    // the edge's vertical direction, hence the two opposite tests.
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(nearest);
}

float Coverage(float distance, float outline) {
  // Turns the filled shape into a band just inside its edge. With outline 4, distances -4 and 0
  // both become 0 (the band's edges), and -2 becomes -2 (its middle).
  if (outline > 0) distance = std::abs(distance + outline / 2) - outline / 2;
  // A pixel centred on the edge is half covered; half a pixel inward gives 1, half a pixel outward
  // 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float SampleCoverage(const GlyphAtlas& atlas, float u, float v) {
  // Bilinear, in atlas pixels; at the atlas's own size it lands on pixel centres and copies them.
  const float x = u * static_cast<float>(atlas.width()) - 0.5f;
  const float y = v * static_cast<float>(atlas.height()) - 0.5f;
  // Floor, not a plain cast, since a cast would round -0.3 up to 0 and make the fraction negative.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int px, int py) -> float {
    if (px < 0 || py < 0 || px >= atlas.width() || py >= atlas.height()) return 0;
    return atlas.coverage()[static_cast<std::size_t>(py) * static_cast<std::size_t>(atlas.width()) +
                            static_cast<std::size_t>(px)] /
           255.0f;
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return top + (bottom - top) * fy;
}

void PaintText(Canvas& canvas, const PictureShape& shape, GlyphAtlases& atlases) {
  const GlyphAtlas* atlas = atlases.ForSize(shape.textSize);
  if (!atlas || shape.textSize <= 0) return;
  // A box width of 0 turns wrapping off and centres each line about x = 0, which `origin` then
  // moves to the shape's centre.
  const TextBlock block = LayOutText(DecodeUtf8(shape.text), *atlas, shape.textSize, 0, TextAlign::Center);
  // Whole-pixel origins keep the glyphs that LayOutText snapped on the pixel grid.
  const Vector2 origin{std::round(shape.center.x), std::round(shape.center.y - block.height / 2)};
  for (const TextQuad& quad : block.quads) {
    const Vector2 min = origin + Vector2{quad.x0, quad.y0};
    const Vector2 max = origin + Vector2{quad.x1, quad.y1};
    canvas.Cover(min, max, [&](Vector2 point, Color& color) {
      // Cover also visits a margin around the quad, where sampling could pick up neighbouring
      // glyphs in the atlas. Passing this test also means max exceeds min on both axes, so the
      // divisions below are never by zero.
      if (point.x < min.x || point.y < min.y || point.x >= max.x || point.y >= max.y) return 0.0f;
      color = shape.color;
      const float u = quad.u0 + (point.x - min.x) / (max.x - min.x) * (quad.u1 - quad.u0);
      const float v = quad.v0 + (point.y - min.y) / (max.y - min.y) * (quad.v1 - quad.v0);
      return SampleCoverage(*atlas, u, v);
    });
  }
}

void Paint(Canvas& canvas, const PictureShape& shape, GlyphAtlases& atlases) {
  using Kind = PictureShape::Kind;
  switch (shape.kind) {
    case Kind::Rect:
    case Kind::Gradient:
      canvas.Cover(shape.position, shape.position + shape.size, [&](Vector2 point, Color& color) {
        // 0 at the top edge and 1 at the bottom: with y 10 and height 20, a point at y 15 gives
        // 0.25. The clamp serves the margin rows outside the box.
        const float t = shape.size.y > 0 ? std::clamp((point.y - shape.position.y) / shape.size.y, 0.0f, 1.0f) : 0.0f;
        color = shape.kind == Kind::Gradient ? Mix(shape.color, shape.bottomColor, t) : shape.color;
        return Coverage(RoundedBoxDistance(point, shape.position, shape.size, shape.radius), shape.outline);
      });
      break;
    case Kind::Circle: {
      const Vector2 reach{shape.radius, shape.radius};
      canvas.Cover(shape.center - reach, shape.center + reach, [&](Vector2 point, Color& color) {
        color = shape.color;
        return Coverage(Length(point - shape.center) - shape.radius, shape.outline);
      });
      break;
    }
    case Kind::Line: {
      const float half = shape.width / 2;
      const Vector2 min{std::min(shape.from.x, shape.to.x) - half, std::min(shape.from.y, shape.to.y) - half};
      const Vector2 max{std::max(shape.from.x, shape.to.x) + half, std::max(shape.from.y, shape.to.y) + half};
      canvas.Cover(min, max, [&](Vector2 point, Color& color) {
        color = shape.color;
        // Lines pass 0 as the outline, so `shape.outline` has no effect on them.
        return Coverage(SegmentDistance(point, shape.from, shape.to) - half, 0);
      });
      break;
    }
    case Kind::Polygon: {
      if (shape.points.size() < 3) break;
      Vector2 min = shape.points[0], max = shape.points[0];
      for (Vector2 corner : shape.points) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
      }
      canvas.Cover(min, max, [&](Vector2 point, Color& color) {
        color = shape.color;
        return Coverage(PolygonDistance(point, shape.points), shape.outline);
      });
      break;
    }
    case Kind::Text:
      PaintText(canvas, shape, atlases);
      break;
  }
}

}  // namespace

Bitmap RasterizePicture(const PictureDescription& picture, GlyphAtlases& atlases) {
  Canvas canvas(picture.width, picture.height, picture.background);
  for (const PictureShape& shape : picture.shapes) Paint(canvas, shape, atlases);
  return canvas.ToBitmap();
}

}  // namespace sdl
