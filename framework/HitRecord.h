#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/HitType.h"

namespace framework {

// One hit, sent by name as engine::MessageArg::Record(hit) in the message "OnHit".
struct HitRecord {
  engine::Vector3 position;
  // The struck surface's outward normal.
  engine::Vector3 normal;
  float damage = 0;
  engine::Handle<engine::GameObject> attacker;
  engine::Handle<engine::GameObject> target;
  HitType hitType = HitType::Bullet;
  // How long the struck character is held in its hit reaction, in scaled seconds.
  float reactionDelay = 0;
};

}  // namespace framework
