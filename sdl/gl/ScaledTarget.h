#pragma once

#include "sdl/gl/Gl.h"

namespace sdl {

// A colour and depth framebuffer smaller than the window, which the world is drawn into and then
// stretched onto the window with linear filtering: the software renderer's time goes on pixels,
// and the shapes' pixels are the bulk of a frame. Remade when the size it is asked for changes.
class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Binds the target of `width` by `height` pixels for drawing; false, with one log line for
  // the first failure, when GL cannot make it (the caller then draws at full size).
  bool Bind(int width, int height);
  // Stretches what was drawn onto the window's framebuffer of `windowWidth` by `windowHeight`
  // and binds that framebuffer again.
  void Present(int windowWidth, int windowHeight) const;

 private:
  void Release();

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool failed_ = false;
};

}  // namespace sdl
