#pragma once

#include "sdl/gl/Gl.h"

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "sdl/gl/GlProgram.h"

namespace sdl {

// The interface's triangles for one frame, collected in drawing order and sent to the GPU in one
// buffer, one draw call per run of the same texture. Positions are screen pixels, y up.
class UiBatch {
 public:
  // A point of a shape: where it lies and where it samples its texture.
  struct Point {
    engine::Vector2 position;
    engine::Vector2 uv;
  };

  // Null, with a log line, when the shader does not build.
  static std::unique_ptr<UiBatch> Create();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // A rectangle from `min` to `max` showing the texture from uvTopLeft to uvBottomRight. The
  // colour is straight (not premultiplied) and multiplies the texture.
  void Quad(engine::Vector2 min, engine::Vector2 max, engine::Vector2 uvTopLeft, engine::Vector2 uvBottomRight,
            engine::Color color, GLuint texture);
  // A convex polygon fanned from its first point.
  void Fan(const std::vector<Point>& points, engine::Color color, GLuint texture);

  // Draws everything collected onto a screen of `width` by `height` pixels and starts afresh.
  void Flush(int width, int height);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Run {
    GLuint texture;
    GLint first;
    GLsizei count;
  };

  explicit UiBatch(std::unique_ptr<GlProgram> program);
  void Add(const Point& point, engine::Color premultiplied, GLuint texture);

  std::unique_ptr<GlProgram> program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint sampler_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace sdl
