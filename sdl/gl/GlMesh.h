#pragma once

#include <epoxy/gl.h>

#include "sdl/gl/MeshData.h"

namespace sdl {

// A mesh uploaded to the GPU (positions at attribute 0, normals at 1, texture coordinates at 2).
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace sdl
