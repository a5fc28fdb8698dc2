#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector3.h"
#include "engine/media/AudioClip.h"

namespace game {

// Knocks when its object's Rigidbody bounces (a grenade on the ground or off a wall): it plays
// `clip` on its object's AudioSource whenever the body's velocity turns in one frame by more than
// `minimumSpeed` metres per second in a way gravity cannot (upwards, or sideways). A body at rest
// or in free fall stays silent.
class BounceSound : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  engine::AudioClip clip;
  float minimumSpeed = 1.5f;

  void OnEnable() override;
  void Update() override;

 private:
  bool Bounced(engine::Vector3 velocity) const;

  engine::Vector3 lastVelocity_;
};

}  // namespace game
