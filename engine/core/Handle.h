#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// The scene item whose lifetime a handle follows. Transforms add their own overload.
inline std::weak_ptr<const Object> HandleOwner(const Object& target) { return target.weak_from_this(); }

// A weak reference to a scene object or component. It reads null once its target has been
// destroyed, and never keeps the target alive.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) {
      owner_ = HandleOwner(*target);
      raw_ = owner_.expired() ? nullptr : target;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return owner_.expired() ? nullptr : raw_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  std::weak_ptr<const Object> owner_;
  T* raw_ = nullptr;
};

// The static "shared instance" fields of the game's components: a component registers itself
// only when no live instance is registered, and an instance that has been destroyed counts as none.
template <class T>
bool RegisterSharedInstance(Handle<T>& slot, T* candidate) {
  if (slot) return false;
  slot = Handle<T>(candidate);
  return true;
}

}  // namespace engine
