/*
 * Keeps an offscreen framebuffer with colour and depth renderbuffers, reused while the requested
 * size stays the same. A frame calls Bind, draws, then calls Present, which leaves the window's
 * framebuffer bound. All of it, the destructor included, needs the GL context current.
 */
#include "sdl/gl/ScaledTarget.h"

#include "engine/platform/Log.h"

namespace sdl {

ScaledTarget::~ScaledTarget() { Release(); }

// GL ignores the name 0 when deleting, so this works before anything is made and when called
// twice.
void ScaledTarget::Release() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
  if (framebuffer_ == 0 || width != width_ || height != height_) {
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (!failed_) engine::log::Error("the scaled 3D framebuffer could not be made: the world is drawn at full size");
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // Leaves framebuffer_ at 0, so the next Bind tries again; `failed_` only silences the
      // repeated log line.
      Release();
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void ScaledTarget::Present(int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Colour alone is copied: GL refuses linear filtering for depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace sdl
