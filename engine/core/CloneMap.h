#pragma once

#include <type_traits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Which copy stands for which original while a tree is instantiated, so that a component's
// references into its own template point into the new copy instead. References to anything
// outside the copied tree are left as they are.
class CloneMap {
 public:
  void Add(const Object& original, Object& copy) { copies_[&original] = &copy; }

  template <class T>
  void Remap(Handle<T>& handle) const {
    T* target = handle.get();
    if (!target) return;
    if constexpr (std::is_same_v<T, Transform>) {
      if (auto* copy = dynamic_cast<GameObject*>(Find(&target->gameObject()))) handle = &copy->transform();
    } else if (auto* copy = dynamic_cast<T*>(Find(target))) {
      handle = copy;
    }
  }

 private:
  Object* Find(const Object* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
  }

  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
