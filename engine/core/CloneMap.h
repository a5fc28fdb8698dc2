#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class CloneMap;

// Whether a value holds handles that a copy must remap: a handle, a list of such values, or a
// struct that remaps its own handles through `void RemapHandles(const CloneMap&)`.
template <class T>
struct HoldsHandles : std::false_type {};
template <class T>
struct HoldsHandles<Handle<T>> : std::true_type {};
template <class T>
struct HoldsHandles<std::vector<T>> : HoldsHandles<T> {};
template <class T>
  requires requires(T& value, const CloneMap& copies) { value.RemapHandles(copies); }
struct HoldsHandles<T> : std::true_type {};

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
  template <class T>
    requires HoldsHandles<T>::value
  void Remap(std::vector<T>& list) const {
    for (T& item : list) Remap(item);
  }
  template <class T>
    requires requires(T& value, const CloneMap& copies) { value.RemapHandles(copies); }
  void Remap(T& value) const {
    value.RemapHandles(*this);
  }

 private:
  Object* Find(const Object* original) const {
    const auto found = copies_.find(original);
    return found == copies_.end() ? nullptr : found->second;
  }

  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
