#pragma once

#include "sdl/gl/Gl.h"

#include <cstdint>
#include <vector>

#include "sdl/gl/Bitmap.h"

namespace sdl {

// A 2D texture that deletes itself, with mipmaps so that pictures drawn small or far stay smooth.
class GlTexture {
 public:
  // Premultiplied RGBA.
  static GlTexture FromBitmap(const Bitmap& bitmap);
  // One coverage channel, read as premultiplied white (a glyph atlas).
  static GlTexture FromCoverage(int width, int height, const std::vector<std::uint8_t>& coverage);

  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint id() const { return id_; }

 private:
  explicit GlTexture(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace sdl
