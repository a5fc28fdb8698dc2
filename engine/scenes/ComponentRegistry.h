#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"

namespace engine {

// The component types a scene file may name in "type". Each layer registers its own types (the
// engine's in RegisterEngineComponents, the game's in the game); a name registered twice keeps the
// first type and logs the second.
class ComponentRegistry {
 public:
  template <class T>
  void Register() {
    Add(TypeOf<T>());
  }
  void Add(const ComponentType& type);
  const ComponentType* Find(std::string_view name) const;

 private:
  std::vector<const ComponentType*> types_;
};

}  // namespace engine
