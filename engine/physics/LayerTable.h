#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// The project's layer names: an object's layer (GameObject::layer()) is an index 0 to 31, and a
// layer mask has one bit per index. Index 0 is "Default"; the game's own layers take indexes from
// 8 up, the first of them "Enemy" at 8.
class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  // The table that LayerMask reads; set names in it at start-up, before any scene is loaded.
  static LayerTable& Project();

  LayerTable();

  // The index of the layer named `name`, or -1 with a log line when no layer has that name.
  int NameToLayer(std::string_view name) const;
  // Empty for a layer without a name or an index outside 0 to 31.
  std::string_view LayerToName(int layer) const;
  // Names the layer at `layer`. Refused, with a log line, for an index outside 0 to 31, an empty
  // name, or a name that another layer has.
  bool SetName(int layer, std::string name);

 private:
  std::array<std::string, kLayerCount> names_;
};

}  // namespace engine
