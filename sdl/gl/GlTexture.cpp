#include "sdl/gl/GlTexture.h"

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

GlTexture GlTexture::FromCoverage(int width, int height, const std::vector<std::uint8_t>& coverage) {
  const GLuint id = Upload(width, height, GL_R8, GL_RED, coverage.data());
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  return GlTexture(id);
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
