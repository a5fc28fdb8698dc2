/*
 * Collects textured, coloured triangles on the CPU and draws them together. Quad and Fan
 * premultiply the colour and hand their corners to Add, which appends to one vertex list and
 * either extends the last run or opens a new one. Flush uploads the list once, draws the runs in
 * the order they were added, so that later shapes blend over earlier ones, and empties both lists
 * for the next frame.
 */
#include "sdl/gl/UiBatch.h"

#include <cstddef>

#include "sdl/gl/Matrix4.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Vector2;

const char* const kVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures and colours are premultiplied, so blending is ONE, ONE_MINUS_SRC_ALPHA.
const char* const kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

std::unique_ptr<UiBatch> UiBatch::Create() {
  auto program = GlProgram::Build("interface", kVertex, kFragment);
  if (!program) return nullptr;
  return std::unique_ptr<UiBatch>(new UiBatch(std::move(program)));
}

UiBatch::UiBatch(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has to
  // come before the attribute calls below.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);

  glGenSamplers(1, &sampler_);
  // The sampler overrides the filter settings of whatever texture is bound with it. This filter
  // reads between mipmap levels, so a texture drawn here needs its levels complete.
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // The sampler's unit number is kept in the program, so setting it once is enough for later
  // frames.
  glUseProgram(program_->id());
  glUniform1i(program_->Uniform("uTexture"), 0);
}

UiBatch::~UiBatch() {
  glDeleteSamplers(1, &sampler_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiBatch::Add(const Point& point, Color premultiplied, GLuint texture) {
  // Only the last run can grow. Textures A, A, B, A make three runs, because joining the last A to
  // the first would change what covers what.
  if (runs_.empty() || runs_.back().texture != texture) {
    // The vertex is pushed after this, so the current size is the index it will get.
    runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
  }
  vertices_.push_back({point.position.x, point.position.y, point.uv.x, point.uv.y, premultiplied.r, premultiplied.g,
                       premultiplied.b, premultiplied.a});
  ++runs_.back().count;
}

void UiBatch::Quad(Vector2 min, Vector2 max, Vector2 uvTopLeft, Vector2 uvBottomRight, Color color, GLuint texture) {
  // Empty or inverted rectangles add nothing, so callers may pass parts of zero width without
  // testing for them.
  if (color.a <= 0 || max.x <= min.x || max.y <= min.y) return;
  const Color premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  // Screen y runs up while v runs down the picture, so the bottom corners take the v of
  // uvBottomRight.
  const Point bottomLeft{min, {uvTopLeft.x, uvBottomRight.y}};
  const Point bottomRight{{max.x, min.y}, uvBottomRight};
  const Point topRight{max, {uvBottomRight.x, uvTopLeft.y}};
  const Point topLeft{{min.x, max.y}, uvTopLeft};
  for (const Point* point : {&bottomLeft, &bottomRight, &topRight, &bottomLeft, &topRight, &topLeft}) {
    Add(*point, premultiplied, texture);
  }
}

void UiBatch::Fan(const std::vector<Point>& points, Color color, GLuint texture) {
  if (color.a <= 0 || points.size() < 3) return;
  const Color premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
  // Five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    Add(points[0], premultiplied, texture);
    Add(points[i], premultiplied, texture);
    Add(points[i + 1], premultiplied, texture);
  }
}

void UiBatch::Flush(int width, int height) {
  if (!vertices_.empty()) {
    // Without a depth test, the order of drawing alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Radial fills sweep either way round, so their triangles wind either way: nothing in the
    // interface is culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    const Matrix4 projection =
        Matrix4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, projection.m.data());
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    for (const Run& run : runs_) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    // glClear leaves the depth buffer alone while the mask is off, so it is turned back on for
    // later passes.
    glDepthMask(GL_TRUE);
  }
  vertices_.clear();
  runs_.clear();
}

}  // namespace sdl
