/*
 * Keeps a mesh's vertices and indices in GPU buffers and draws many copies of it with one call.
 * The constructor records the per-vertex attributes in a vertex array; DrawInstances points the
 * per-copy ones at the caller's buffer of MeshInstance records just before it draws. The GL
 * context must be current for construction, drawing and destruction alike.
 */
#include "sdl/gl/GlMesh.h"

#include <cstddef>

namespace sdl {
namespace {

// Locations 3 to 6 hold the model matrix, 7 to 9 the normal matrix, 10 the colour and 11 the
// tiling; the shader's inputs must use the same numbers.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kLastInstanceAttribute = 11;

}  // namespace

GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array remembers this binding, so it must be bound already, and drawing needs no
  // index buffer bind of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  for (GLuint location = kFirstInstanceAttribute; location <= kLastInstanceAttribute; ++location) {
    glEnableVertexAttribArray(location);
    // A divisor of 1 moves the attribute on once per copy instead of once per vertex. The vertex
    // array keeps this, so only the pointers are set per draw.
    glVertexAttribDivisor(location, 1);
  }
  // Unbound so that a later index buffer binding cannot replace the one recorded here.
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::DrawInstances(GLuint instances, std::size_t first, GLsizei count) const {
  glBindVertexArray(vertexArray_);
  // Each glVertexAttribPointer call captures the buffer bound at that moment, so this must come
  // first.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // GL 3.3 has no base instance: the attributes point at the first copy instead.
  const std::size_t base = first * sizeof(MeshInstance);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // A matrix attribute takes one location per column: column 2 of the model goes to location 5, 32
  // bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
  }
  // The columns are three tightly packed floats, 12 bytes apart, with no padding to four.
  for (GLuint column = 0; column < 3; ++column) {
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float)));
  }
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
  glVertexAttribPointer(11, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, tiling)));
  // The null pointer is an offset of 0 into the vertex array's index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace sdl
