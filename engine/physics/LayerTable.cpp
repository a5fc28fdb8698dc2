/*
 * Holds the project's 32 layer names and looks them up both ways. SetName keeps names unique, so a
 * name leads to one index.
 */
#include "engine/physics/LayerTable.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

LayerTable& LayerTable::Project() {
  static LayerTable table;
  return table;
}

LayerTable::LayerTable() {
  names_[0] = "Default";
  names_[8] = "Enemy";
}

int LayerTable::NameToLayer(std::string_view name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty() || found == names_.end()) {
    log::Error("no layer is named \"" + std::string(name) + "\"");
    return -1;
  }
  return static_cast<int>(found - names_.begin());
}

std::string_view LayerTable::LayerToName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  // The view points into the table, so renaming this layer invalidates it.
  return names_[static_cast<std::size_t>(layer)];
}

bool LayerTable::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    log::Error("layer " + std::to_string(layer) + " cannot be named: layers are 0 to 31");
    return false;
  }
  if (name.empty()) {
    log::Error("layer " + std::to_string(layer) + " cannot be given an empty name");
    return false;
  }
  const auto same = std::find(names_.begin(), names_.end(), name);
  // Giving a layer the name it already has is no clash: naming layer 8 "Enemy" again succeeds,
  // naming layer 9 so fails.
  if (same != names_.end() && same - names_.begin() != layer) {
    log::Error("layer " + std::to_string(layer) + " cannot be named \"" + name + "\": layer " +
               std::to_string(same - names_.begin()) + " has that name");
    return false;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
