#include "engine/physics/ObjectPose.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ObjectPose ObjectPose::Of(const Transform& transform) {
  // Through the object, whose accessors inline: physics asks this of every collider per query.
  const GameObject* parent = transform.gameObject().parent();
  if (!parent) return {transform.localPosition(), transform.localRotation(), transform.localScale()};
  const ObjectPose up = Of(parent->transform());
  // The operations of Transform::position(), rotation() and lossyScale(), in the same order, so
  // that both give the same floats.
  return {up.position + up.rotation * Scale(up.scale, transform.localPosition()),
          up.rotation * transform.localRotation(), Scale(up.scale, transform.localScale())};
}

bool ObjectPose::IsFinite() const {
  const float values[] = {position.x, position.y, position.z, rotation.x, rotation.y,
                          rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
  for (float value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace engine
