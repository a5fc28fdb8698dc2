/*
 * Keeps one look per material name. Setting a texture or colour creates the entry on first use and
 * leaves its other part as it was; a lookup creates nothing.
 */
#include "engine/rendering/SharedMaterials.h"

#include <utility>

namespace engine {

void SharedMaterials::SetTexture(std::string_view material, std::string texture) {
  looks_[std::string(material)].texture = std::move(texture);
}

void SharedMaterials::SetColor(std::string_view material, Color color) { looks_[std::string(material)].color = color; }

const MaterialLook* SharedMaterials::Find(std::string_view material) const {
  const auto found = looks_.find(material);
  return found == looks_.end() ? nullptr : &found->second;
}

}  // namespace engine
