/*
 * Detects a bounce by comparing the body's velocity with the one kept from the previous update,
 * then plays the clip once. OnEnable seeds that kept velocity, so a body that is already moving
 * when enabled does not knock on its first update.
 */
#include "game/look/BounceSound.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/media/AudioClipReader.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void BounceSound::Describe(engine::ComponentType::Builder& type) {
  type.Field<&BounceSound::clip>("clip").Field<&BounceSound::minimumSpeed>("minimumSpeed").Min(0);
}

void BounceSound::OnEnable() {
  const engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  lastVelocity_ = body ? body->velocity() : engine::Vector3{};
}

void BounceSound::Update() {
  const engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  const engine::Vector3 velocity = body->velocity();
  const bool bounced = Bounced(velocity);
  lastVelocity_ = velocity;
  if (!bounced || clip.name.empty()) return;
  if (engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

bool BounceSound::Bounced(engine::Vector3 velocity) const {
  // Gravity only ever takes speed away upwards; a rise or a sideways turn is a contact.
  const engine::Vector3 change = velocity - lastVelocity_;
  const float sideways = std::sqrt(change.x * change.x + change.z * change.z);
  // Going from y = -4 to y = 1 changes it by 5, above the default 1.5; falling faster makes
  // change.y negative and stays silent.
  return change.y > minimumSpeed || sideways > minimumSpeed;
}

}  // namespace game
