/*
 * Registers a shape's fields by name, checks its size and tiling, and works out the texture and
 * colour it is drawn with. The material name is looked up in the world's SharedMaterials at each
 * call, so a changed look shows without telling the shape.
 */
#include "engine/rendering/ShapeRenderer.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"
#include "engine/rendering/SharedMaterials.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void ShapeRenderer::Describe(ComponentType::Builder& type) {
  type.Field<&ShapeRenderer::SetShape>("shape")
      .Field<&ShapeRenderer::SetSize>("size")
      .Field<&ShapeRenderer::SetColor>("color")
      .Field<&ShapeRenderer::SetTexture>("texture")
      .Field<&ShapeRenderer::SetMaterial>("material")
      .Field<&ShapeRenderer::SetTextureTiling>("textureTiling")
      .Field<&ShapeRenderer::SetEnabled>("enabled");
}

namespace {

bool FiniteNotNegative(float value) { return std::isfinite(value) && value >= 0; }
bool FinitePositive(float value) { return std::isfinite(value) && value > 0; }

const MaterialLook* SharedLook(const Component& shape, const std::string& material) {
  // Without a material name or a world there is no look, and the callers use the shape's own
  // values.
  if (material.empty() || !shape.world()) return nullptr;
  return shape.world()->Subsystem<SharedMaterials>().Find(material);
}

}  // namespace

void ShapeRenderer::SetSize(Vector3 size) {
  // An extent of 0 passes, so (2, 0, 2) is kept, while one negative extent refuses all three.
  if (!(FiniteNotNegative(size.x) && FiniteNotNegative(size.y) && FiniteNotNegative(size.z))) {
    log::Error(ComponentLabel(*this) + ": size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
               std::to_string(size.z) + ") refused: every extent must be finite and not negative");
    return;
  }
  size_ = size;
}

const std::string& ShapeRenderer::drawnTexture() const {
  const MaterialLook* look = SharedLook(*this, material_);
  // Texture and colour fall back separately: a look that sets just a colour leaves the shape its
  // own texture.
  return look && look->texture ? *look->texture : texture_;
}

Color ShapeRenderer::drawnColor() const {
  const MaterialLook* look = SharedLook(*this, material_);
  return look && look->color ? *look->color : color_;
}

void ShapeRenderer::SetTextureTiling(Vector2 tiling) {
  // Stricter than the size: a tiling of 0 is refused.
  if (!(FinitePositive(tiling.x) && FinitePositive(tiling.y))) {
    check::Refuse(ComponentLabel(*this) + ": texture tiling", {tiling.x, tiling.y}, "finite and positive");
    return;
  }
  textureTiling_ = tiling;
}

}  // namespace engine
