#pragma once

// Conversions between our math types and Bullet's. Only engine/physics sources include this.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToEngine(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine
