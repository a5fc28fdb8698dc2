#include "sdl/gl/GlTexture.h"

#include <algorithm>
#include <cstddef>

namespace sdl {
namespace {

GLuint Upload(int width, int height, GLint internalFormat, GLenum format, const void* data) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, data);
  glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

GlTexture GlTexture::FromBitmap(const Bitmap& bitmap) {
  return GlTexture(Upload(bitmap.width, bitmap.height, GL_RGBA8, GL_RGBA, bitmap.pixels.data()));
}

// Each coverage value fills all four channels of its texel, so that the interface shader reads
// glyphs as it reads pictures. OpenGL ES (WebGL2) has no texture swizzle to do that on the GPU.
GlTexture GlTexture::FromCoverage(int width, int height, const std::vector<std::uint8_t>& coverage) {
  std::vector<std::uint8_t> texels(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, coverage[i]);
  }
  return GlTexture(Upload(width, height, GL_RGBA8, GL_RGBA, texels.data()));
}

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

}  // namespace sdl
