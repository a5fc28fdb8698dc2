#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (edge lengths along the object's axes) around `center`.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vector3 size) { SetSize(size); }

  // The collider's fields and "size".
  static void Describe(ComponentType::Builder& type);

  Vector3 size() const { return size_; }
  // Refused, with a log line, unless every edge is finite and 0 or more.
  void SetSize(Vector3 size);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace engine
