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
  // The upper half of the sphere of diameter 1 (y from 0 to 0.5), open at its flat side: the end
  // of a capsule, whose flat side lies inside the capsule's body.
  static MeshData Dome(int segments, int rings);
  // Diameter 1 and height 1 along y, with its end discs.
  static MeshData Cylinder(int segments);
  // The cylinder's side alone: a capsule's body, whose ends the domes cover.
  static MeshData Tube(int segments);
  // 1 by 1 in x and z, facing +y.
  static MeshData Plane();

 private:
  // The sphere's surface from its top pole down through `share` of the way to the bottom pole.
  static MeshData SphereBand(int segments, int rings, float share);
  static void AddDiscs(MeshData& mesh, int segments);
};

}  // namespace sdl
