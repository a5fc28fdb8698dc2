#pragma once

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/HitRecord.h"

namespace framework {

// A thrown grenade. Throw gives the Rigidbody on its object an impulse, so that it flies an arc
// under gravity, and lights the fuse; after `fuse` scaled seconds it explodes and is destroyed.
// The explosion hits once every object with a collider within `radius` of its centre (a body
// part's collider counts for its character, which takes the hit unscaled), with
// `damage` × (1 − distance / radius), the distance measured to the object's origin; a hit goes
// out ("OnHit", an explosion HitRecord) only when that damage exceeds 1. A copy of
// `explosionTemplate`, when set, appears at the centre as it explodes.
class Grenade : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float fuse = 3;
  float radius = 5;
  float damage = 100;

  float reactionDelay() const { return reactionDelay_; }
  engine::LayerMask targetMask() const { return targetMask_; }
  void SetTargetMask(engine::LayerMask mask) { targetMask_ = mask; }
  const engine::TemplateRef& explosionTemplate() const { return explosionTemplate_; }
  void SetExplosionTemplate(engine::TemplateRef explosion) { explosionTemplate_ = std::move(explosion); }

  bool thrown() const { return thrown_; }
  bool exploded() const { return exploded_; }
  engine::GameObject* thrower() const { return thrower_.get(); }

  // Sends the grenade off with `impulse` (mass × velocity change) and lights the fuse. Refused,
  // with a log line, when already thrown or its object has no Rigidbody.
  bool Throw(engine::Vector3 impulse, engine::GameObject* thrower);
  // Explodes now, where it is.
  void Explode();

  void Update() override;

 protected:
  // For each object in the radius, with the hit it is about to get (the hook may change it),
  // before the check that its damage exceeds 1.
  virtual void OnExplosionTarget(engine::GameObject& /*target*/, HitRecord& /*hit*/) {}
  // For each object in the radius, once its hit went out (or was held back at 1 or less): what
  // the hit did to the target can be read here.
  virtual void OnExplosionTargetHit(engine::GameObject& /*target*/, const HitRecord& /*hit*/) {}

 private:
  void HitTarget(engine::GameObject& target, engine::Vector3 centre);

  float reactionDelay_ = 0.5f;
  engine::LayerMask targetMask_ = engine::LayerMask::All();
  engine::TemplateRef explosionTemplate_;
  engine::Handle<engine::GameObject> thrower_;
  bool thrown_ = false;
  bool exploded_ = false;
  double explodesAt_ = 0;
};

}  // namespace framework
