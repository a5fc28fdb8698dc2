/*
 * Generates the vertices and triangle indices of unit shapes. Each shape starts from an empty
 * mesh; Add appends a vertex and returns its index for the triangles to use. Flat faces go through
 * AddQuad, round surfaces through SphereBand, Tube and AddDiscs. Vertices are repeated where a
 * normal or a texture coordinate jumps, as at box edges, cylinder rims and the seam where a full
 * turn closes, so merging equal positions would spoil the shading or the texture.
 */
#include "sdl/gl/MeshData.h"

#include <cmath>
#include <numbers>

#include "engine/math/Vector3.h"

namespace sdl {
namespace {

using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t Add(MeshData& mesh, Vector3 position, Vector3 normal, float u, float v) {
  mesh.vertices.push_back({{position.x, position.y, position.z}, {normal.x, normal.y, normal.z}, {u, v}});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A face spanned from `corner` by `across` and `down` (so the picture reads upright from outside),
// split into two triangles.
void AddQuad(MeshData& mesh, Vector3 corner, Vector3 across, Vector3 down) {
  // The order of the operands makes the normal point outwards: across (1, 0, 0) and down (0, -1,
  // 0) give (0, 0, -1), the front of the box. Swapping them would turn it inwards.
  const Vector3 normal = engine::Cross(across, down).Normalized();
  const std::uint32_t topLeft = Add(mesh, corner, normal, 0, 0);
  const std::uint32_t topRight = Add(mesh, corner + across, normal, 1, 0);
  const std::uint32_t bottomLeft = Add(mesh, corner + down, normal, 0, 1);
  const std::uint32_t bottomRight = Add(mesh, corner + across + down, normal, 1, 1);
  mesh.indices.insert(mesh.indices.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

}  // namespace

MeshData MeshData::Box() {
  MeshData mesh;
  const float h = 0.5f;
  // Each face seen from outside: top-left corner, rightwards, downwards.
  AddQuad(mesh, {-h, h, -h}, {1, 0, 0}, {0, -1, 0});  // front (-z, towards a camera at -z)
  AddQuad(mesh, {h, h, h}, {-1, 0, 0}, {0, -1, 0});   // back
  AddQuad(mesh, {h, h, -h}, {0, 0, 1}, {0, -1, 0});   // right
  AddQuad(mesh, {-h, h, h}, {0, 0, -1}, {0, -1, 0});  // left
  AddQuad(mesh, {-h, h, h}, {1, 0, 0}, {0, 0, -1});   // top
  AddQuad(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1});  // bottom
  return mesh;
}

MeshData MeshData::Sphere(int segments, int rings) { return SphereBand(segments, rings, 1); }

MeshData MeshData::Dome(int segments, int rings) { return SphereBand(segments, rings, 0.5f); }

// Lays out a grid of rings + 1 rows by segments + 1 columns, then joins neighbouring rows. Both
// counts are divisors and must be at least 1. A sphere of 8 segments and 4 rings has 45 vertices
// and 48 triangles.
MeshData MeshData::SphereBand(int segments, int rings, float share) {
  MeshData mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    const float v = static_cast<float>(ring) / static_cast<float>(rings);
    // v runs over 0..1 whatever the share, so a dome shows the whole height of the texture on its
    // half of the sphere.
    const float polar = v * share * kPi;
    // The last column repeats the first position with u = 1; without it the last segment would run
    // the texture backwards from near 1 to 0.
    for (int segment = 0; segment <= segments; ++segment) {
      const float u = static_cast<float>(segment) / static_cast<float>(segments);
      const float azimuth = u * 2 * kPi;
      const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      Add(mesh, normal * 0.5f, normal, u, v);
    }
  }
  const auto index = [&](int ring, int segment) { return static_cast<std::uint32_t>(ring * (segments + 1) + segment); };
  // The last ring closes in a pole only when the band runs from pole to pole.
  const bool closed = share >= 1;
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      const std::uint32_t a = index(ring, segment), b = index(ring, segment + 1);
      const std::uint32_t c = index(ring + 1, segment), d = index(ring + 1, segment + 1);
      // In the top ring a and b both lie on the pole, so this triangle would have no area. The
      // same holds for c and d in the last ring of a closed band.
      if (ring > 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
      if (!closed || ring < rings - 1) mesh.indices.insert(mesh.indices.end(), {b, d, c});
    }
  }
  return mesh;
}

MeshData MeshData::Cylinder(int segments) {
  MeshData mesh = Tube(segments);
  AddDiscs(mesh, segments);
  return mesh;
}

// Adds vertices in pairs, the top one at an even index and the bottom one after it. The indices
// count from 0, which relies on the mesh being empty at this point.
MeshData MeshData::Tube(int segments) {
  MeshData mesh;
  const float h = 0.5f;
  for (int segment = 0; segment <= segments; ++segment) {
    const float u = static_cast<float>(segment) / static_cast<float>(segments);
    const float azimuth = u * 2 * kPi;
    const Vector3 normal{std::cos(azimuth), 0, std::sin(azimuth)};
    Add(mesh, normal * 0.5f + Vector3{0, h, 0}, normal, u, 0);
    Add(mesh, normal * 0.5f - Vector3{0, h, 0}, normal, u, 1);
  }
  for (int segment = 0; segment < segments; ++segment) {
    const auto top = static_cast<std::uint32_t>(segment * 2);
    // Segment 0 uses vertices 0 to 3 as the triangles 0, 2, 1 and 2, 3, 1.
    mesh.indices.insert(mesh.indices.end(), {top, top + 2, top + 1, top + 2, top + 3, top + 1});
  }
  return mesh;
}

// Appends to a mesh that may already hold vertices, since its indices count from the centre that
// Add returns. The discs have rim vertices of their own, with normals along y, which keeps the
// edge to the side sharp.
void MeshData::AddDiscs(MeshData& mesh, int segments) {
  const float h = 0.5f;
  for (const float side : {1.0f, -1.0f}) {
    const Vector3 normal{0, side, 0};
    const std::uint32_t center = Add(mesh, normal * h, normal, 0.5f, 0.5f);
    const std::uint32_t first = center + 1;
    for (int segment = 0; segment <= segments; ++segment) {
      const float azimuth = static_cast<float>(segment) / static_cast<float>(segments) * 2 * kPi;
      const float x = std::cos(azimuth), z = std::sin(azimuth);
      // `side` mirrors v on the lower disc, so the picture is not reversed when seen from below;
      // this matches the box's top and bottom faces.
      Add(mesh, Vector3{x * 0.5f, side * h, z * 0.5f}, normal, 0.5f + x * 0.5f, 0.5f - z * 0.5f * side);
    }
    for (int segment = 0; segment < segments; ++segment) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(segment), b = a + 1;
      // The same rim order turns the other way when seen from below, so the lower disc swaps a and
      // b to stay clockwise from outside.
      if (side > 0) {
        mesh.indices.insert(mesh.indices.end(), {center, b, a});
      } else {
        mesh.indices.insert(mesh.indices.end(), {center, a, b});
      }
    }
  }
}

// A single face like the box's top, but at y = 0; from below only its back is seen.
MeshData MeshData::Plane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, 0.5f}, {1, 0, 0}, {0, 0, -1});
  return mesh;
}

}  // namespace sdl
