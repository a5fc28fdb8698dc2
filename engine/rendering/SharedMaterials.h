#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/WorldSubsystem.h"
#include "engine/math/Color.h"

namespace engine {

class World;

// What a shared material currently gives the shapes that name it. A part left unset lets each
// shape keep its own texture or colour.
struct MaterialLook {
  std::optional<std::string> texture;
  std::optional<Color> color;
};

// Looks that several shapes share by name, so that one change dresses every model using them (a
// soldier's outfit shown in the menu and in the mission alike). They belong to the world, not to
// a scene: a look set in one scene holds in the next.
class SharedMaterials : public WorldSubsystem {
 public:
  explicit SharedMaterials(World&) {}

  void SetTexture(std::string_view material, std::string texture);
  void SetColor(std::string_view material, Color color);
  // Null while nothing has been set on `material`.
  const MaterialLook* Find(std::string_view material) const;

 private:
  std::map<std::string, MaterialLook, std::less<>> looks_;
};

}  // namespace engine
