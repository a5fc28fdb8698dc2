/*
 * Holds pointers to types, not copies, so a registered type must outlive the registry. Adding the
 * same type object again does nothing; only a different type under a taken name is logged.
 */
#include "engine/scenes/ComponentRegistry.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

void ComponentRegistry::Add(const ComponentType& type) {
  if (const ComponentType* existing = Find(type.name())) {
    if (existing != &type) log::Error("component type \"" + type.name() + "\" registered twice; the first stays");
    return;
  }
  types_.push_back(&type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto found = std::find_if(types_.begin(), types_.end(), [&](const ComponentType* type) { return type->name() == name; });
  return found == types_.end() ? nullptr : *found;
}

}  // namespace engine
