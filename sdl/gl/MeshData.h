#pragma once

#include <cstdint>
#include <vector>

namespace sdl {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Triangles of a unit shape centred on the origin, wound clockwise as seen from outside (the
// front face in the engine's left-handed space), texture coordinates 0..1 on each face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // Side 1.
  static MeshData Box();
  // Diameter 1.
  static MeshData Sphere(int segments, int rings);
  // Diameter 1 and height 1 along y, with its end discs.
  static MeshData Cylinder(int segments);
  // 1 by 1 in x and z, facing +y.
  static MeshData Plane();
};

}  // namespace sdl
