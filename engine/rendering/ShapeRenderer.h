#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/PrimitiveShape.h"

namespace engine {

// A lit shape drawn at its object's place: soldiers, cover, barrels, the ground. It is drawn while
// it is active and enabled, so it hides with its object.
//
// size is the shape's extent in the object's local axes before the object's scale: a box's width,
// height and depth; a sphere's diameters; a capsule's or cylinder's diameters in x and z and its
// whole height in y (a capsule's rounded ends included); a plane's width in x and depth in z
// (facing up, its y ignored). The colour tints the picture named by `texture` (a generated
// picture; empty: none), repeated textureTiling times across each face. A shape that names a
// shared `material` is drawn with that material's texture and colour wherever they have been set
// (see SharedMaterials), and with its own otherwise.
class ShapeRenderer : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  PrimitiveShape shape() const { return shape_; }
  void SetShape(PrimitiveShape shape) { shape_ = shape; }
  Vector3 size() const { return size_; }
  // A negative or non-finite extent is refused with a log line.
  void SetSize(Vector3 size);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  const std::string& material() const { return material_; }
  void SetMaterial(std::string name) { material_ = std::move(name); }
  // What the shape is drawn with: its shared material's texture and colour where set, else its own.
  const std::string& drawnTexture() const;
  Color drawnColor() const;
  Vector2 textureTiling() const { return textureTiling_; }
  // A tiling that is not positive and finite is refused with a log line.
  void SetTextureTiling(Vector2 tiling);

 private:
  PrimitiveShape shape_ = PrimitiveShape::Box;
  Vector3 size_ = Vector3::One();
  Color color_ = Color::White();
  std::string texture_;
  std::string material_;
  Vector2 textureTiling_{1, 1};
};

}  // namespace engine
