/*
 * Turns each pair of broad phase proxies back into its collision objects and puts it through three
 * tests, the flag checks first and the climb up the object tree last.
 */
#include "engine/physics/bullet/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/ColliderBody.h"
#include "engine/physics/bullet/RigidbodyBody.h"

namespace engine {
namespace {

// The climb starts at the object itself, so a collider on the body's own object counts too.
bool InSubtreeOf(const GameObject& object, const GameObject& root) {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (at == &root) return true;
  }
  return false;
}

// A collider on the body's own object or below it moves with the body.
bool CarriedBy(const btCollisionObject& maybeCollider, const btCollisionObject& maybeBody) {
  const ColliderBody* collider = ColliderBody::Of(maybeCollider);
  const RigidbodyBody* body = RigidbodyBody::Of(maybeBody);
  return collider && body && InSubtreeOf(collider->collider().gameObject(), body->owner().gameObject());
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto& a = *static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!a.hasContactResponse() || !b.hasContactResponse()) return false;
  if (a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) return false;
  // The pair comes in either order, and CarriedBy is false when its arguments are of the wrong
  // kinds, so each object is tried as the collider.
  return !CarriedBy(a, b) && !CarriedBy(b, a);
}

}  // namespace engine
