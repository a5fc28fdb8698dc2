/*
 * Turns layer names into mask bits through the project's table.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/LayerTable.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, which Of turns into no bit.
  for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) { return LayerTable::Project().NameToLayer(name); }

}  // namespace engine
