#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace agents {

// Copies of one template for short-lived effects: Get hands out a released (inactive) copy
// before it makes a new one, so effects that come and go every few frames stop costing a deep
// copy each. A copy destroyed by anyone else (a scene change) is forgotten, never handed out.
class ObjectPool {
 public:
  // The pool never changes `original`; it must outlive no copy, since copies are independent.
  ObjectPool(engine::World& world, std::shared_ptr<const engine::GameObject> original);

  // A free copy, placed at `position` and activated (so it gets OnEnable), or a new copy when none
  // is free. Null, with a log line, when the pool has no template.
  engine::GameObject* Get(engine::Vector3 position);
  // Deactivates `instance` so that a later Get may reuse it. An object this pool did not hand
  // out is refused with a log line; an already released one is left as it is.
  void Release(engine::GameObject* instance);

  // Copies that still exist, in use or free.
  std::size_t size() const;

 private:
  void ForgetDestroyed();
  bool Owns(const engine::GameObject& instance) const;

  engine::World& world_;
  std::shared_ptr<const engine::GameObject> original_;
  std::vector<engine::Handle<engine::GameObject>> instances_;
};

}  // namespace agents
