/*
 * Stores only the local pose and works out world values on request by climbing the parents, so
 * moving a parent needs no update of its children but deep objects cost more to read. World
 * setters convert into the parent's space and go through the local setters, which report the move
 * to the world.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Dividing by a zero scale has no answer; a flattened axis maps everything to 0 on that axis.
float DivideScale(float value, float scale) { return std::fabs(scale) > 1e-12f ? value / scale : 0.0f; }

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  MarkMoved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  localRotation_ = rotation.Normalized();
  MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkMoved();
}

void Transform::MarkMoved() {
  // An object in no world has nobody to tell.
  if (World* world = gameObject_->world()) world->NoteTransformMoved(*this);
}

Transform* Transform::parent() const {
  GameObject* parentObject = gameObject_->parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* up = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(up ? up->rotation().Inverse() * rotation : rotation);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  const Vector3 direction = target - position();
  // The limit is on the squared distance: a target closer than 1e-6 units gives no usable
  // direction and the rotation stays.
  if (direction.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order. With an unrotated parent at x 5 and scale 2, local x 1
  // maps to 7, and back: 7 - 5 = 2, then 2 / 2 = 1.
  const Vector3 rotated = rotation().Inverse() * (world - position());
  const Vector3 scale = lossyScale();
  return {DivideScale(rotated.x, scale.x), DivideScale(rotated.y, scale.y),
          DivideScale(rotated.z, scale.z)};
}

// Writes the fields directly, so the world gets one notice instead of three.
void Transform::CopyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkMoved();
}

std::weak_ptr<const Object> HandleOwner(const Transform& transform) {
  // A transform is a member of its object, so its handles expire with that object.
  return transform.gameObject().weak_from_this();
}

}  // namespace engine
