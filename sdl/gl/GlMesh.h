#pragma once

#include "sdl/gl/Gl.h"

#include <cstddef>

#include "sdl/gl/MeshData.h"

namespace sdl {

// What each copy of a mesh in an instanced draw has of its own, read from an instance buffer at
// attributes 3 to 11: the model matrix (3..6), the normal matrix (7..9), a colour (10) and the
// texture tiling (11).
struct MeshInstance {
  float model[16];
  float normalMatrix[9];
  float color[4];
  float tiling[2];
};

// A mesh uploaded to the GPU (positions at attribute 0, normals at 1, texture coordinates at 2).
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // `count` copies, one per MeshInstance of `instances` from `first` on. One call instead of a
  // draw per copy: the software renderer's cost per draw call is far above the cost of a small
  // mesh's vertices.
  void DrawInstances(GLuint instances, std::size_t first, GLsizei count) const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace sdl
