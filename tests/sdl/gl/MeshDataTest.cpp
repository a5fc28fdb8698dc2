/*
 * Checks the generated meshes by geometry instead of by vertex lists: size, normal length, winding
 * and how parts fit together. Triangles are read as index triples into the vertex list, and the
 * cross product of two edges tells which way each one faces. Segment counts can therefore change
 * without new expected data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Vector3.h"
#include "sdl/gl/MeshData.h"

namespace sdl {
namespace {

using engine::Vector3;

Vector3 PositionOf(const MeshVertex& vertex) { return {vertex.position[0], vertex.position[1], vertex.position[2]}; }
Vector3 NormalOf(const MeshVertex& vertex) { return {vertex.normal[0], vertex.normal[1], vertex.normal[2]}; }

TEST(MeshDataTest, ShapesFitTheUnitBoxWithEveryTriangleFacingOut) {
  struct Case {
    const char* shape;
    MeshData mesh;
  };
  const Case cases[] = {
      {"box", MeshData::Box()},         {"sphere", MeshData::Sphere(16, 8)}, {"cylinder", MeshData::Cylinder(16)},
      {"dome", MeshData::Dome(16, 5)}, {"tube", MeshData::Tube(16)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    for (const MeshVertex& vertex : c.mesh.vertices) {
      const Vector3 position = PositionOf(vertex);
      EXPECT_LE(std::max({std::abs(position.x), std::abs(position.y), std::abs(position.z)}), 0.5f + 1e-5f);
      EXPECT_NEAR(NormalOf(vertex).Magnitude(), 1, 1e-4);
      EXPECT_GE(vertex.uv[0], 0);
      EXPECT_LE(vertex.uv[1], 1);
    }
    int facingOut = 0, triangles = 0;
    for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      const Vector3 a = PositionOf(c.mesh.vertices[c.mesh.indices[i]]);
      const Vector3 b = PositionOf(c.mesh.vertices[c.mesh.indices[i + 1]]);
      const Vector3 d = PositionOf(c.mesh.vertices[c.mesh.indices[i + 2]]);
      const Vector3 winding = engine::Cross(b - a, d - a);
      // Triangles with no area, such as those whose corners meet at a pole, have no facing and
      // would otherwise count as wrong.
      if (winding.SqrMagnitude() < 1e-12f) continue;
      ++triangles;
      // The direction from the origin to the triangle's centre stands in for "outward", which
      // works because these shapes curve or stand around the origin. A shape placed off-centre or
      // with a hollow would need another test.
      const Vector3 centre = (a + b + d) / 3;
      // Clockwise seen from outside (the left-handed front face) makes this cross product point out,
      // and so do the stored normals.
      if (engine::Dot(winding, centre) > 0 && engine::Dot(NormalOf(c.mesh.vertices[c.mesh.indices[i]]), centre) > 0) {
        ++facingOut;
      }
    }
    // Without this, a mesh of nothing but empty triangles would pass as 0 equal to 0.
    EXPECT_GT(triangles, 0);
    EXPECT_EQ(facingOut, triangles);
  }
}

// A capsule is a tube with a dome on each end: the dome's rim has to meet the tube's top edge
// point for point, or the seam shows cracks.
TEST(MeshDataTest, TheDomeIsTheUpperHalfSphereAndItsRimMeetsTheTube) {
  const MeshData dome = MeshData::Dome(12, 4);
  const MeshData tube = MeshData::Tube(12);
  bool reachesThePole = false;
  for (const MeshVertex& vertex : dome.vertices) {
    EXPECT_GE(vertex.position[1], -1e-6f);
    EXPECT_NEAR(PositionOf(vertex).Magnitude(), 0.5f, 1e-5f);
    reachesThePole = reachesThePole || vertex.position[1] > 0.5f - 1e-6f;
  }
  EXPECT_TRUE(reachesThePole);
  for (const MeshVertex& edge : tube.vertices) {
    // Only the tube's top edge is matched, so points of the lower edge are skipped.
    if (edge.position[1] < 0) continue;
    // The top edge lies at y = 0.5 and the dome's rim at y = 0, so the edge is lowered by 0.5
    // before looking for a dome vertex at the same place.
    const Vector3 onTheRim = PositionOf(edge) - Vector3{0, 0.5f, 0};
    const bool met = std::any_of(dome.vertices.begin(), dome.vertices.end(), [&](const MeshVertex& vertex) {
      return engine::Distance(PositionOf(vertex), onTheRim) < 1e-5f;
    });
    EXPECT_TRUE(met) << onTheRim.x << ", " << onTheRim.z;
  }
}

// Six indices are two triangles. The winding and the stored normals are checked separately,
// because one could point up while the other does not.
TEST(MeshDataTest, ThePlaneLiesFlatAndFacesUp) {
  const MeshData plane = MeshData::Plane();
  ASSERT_EQ(plane.indices.size(), 6u);
  for (std::size_t i = 0; i < plane.indices.size(); i += 3) {
    const Vector3 a = PositionOf(plane.vertices[plane.indices[i]]);
    const Vector3 b = PositionOf(plane.vertices[plane.indices[i + 1]]);
    const Vector3 c = PositionOf(plane.vertices[plane.indices[i + 2]]);
    EXPECT_GT(engine::Cross(b - a, c - a).y, 0);
  }
  for (const MeshVertex& vertex : plane.vertices) {
    EXPECT_EQ(vertex.position[1], 0);
    EXPECT_EQ(NormalOf(vertex), Vector3::Up());
  }
}

}  // namespace
}  // namespace sdl
