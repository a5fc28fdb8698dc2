#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sdl {

// One glyph in an atlas: its box in the atlas bitmap, the box it covers relative to the pen on
// the baseline (y down, in pixels) and how far it moves the pen.
struct Glyph {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  float advance = 0;
};

// The glyphs of one font at one pixel size, packed into a single-channel coverage bitmap (rows
// from the top). Made by Font::BakeAtlas.
class GlyphAtlas {
 public:
  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }
  // Pixels above and below the baseline, and from one baseline to the next.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return lineHeight_; }

  // The glyph of `point`; a code point the atlas lacks draws as "?".
  const Glyph& Find(char32_t point) const;

 private:
  friend class Font;

  int pixelSize_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> coverage_;
  float ascent_ = 0;
  float descent_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_;
};

}  // namespace sdl
