#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// A template named in a scene file ("template:enemy_sniper"): an object tree outside any world
// that World::Instantiate copies.
struct TemplateRef {
  std::string name;
  std::shared_ptr<const GameObject> object;

  explicit operator bool() const { return object != nullptr; }
};

}  // namespace engine
