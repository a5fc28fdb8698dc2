#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/CameraRay.h"
#include "game/combat/PlayerType.h"

namespace game {

// A close-range attack on enemy agents: while the pointer's button (the first touch) is held, a
// ray `AttackDistance` long, from the view's centre (FirstPerson) or from the third-person
// player's body along its facing (_3rdPerson), deals the agent it meets a random 5 to 10 and shows
// the number as the agents' combat text, at most once per `AttackTime`. A miss keeps trying.
class DamageAISystem : public engine::Behaviour {
 public:
  static constexpr int kRagdollForce = 400;
  // The combat text stands this far below the hit object's origin in a first-person view, and
  // this far above it in a third-person one.
  static constexpr float kFirstPersonTextDrop = 0.25f;
  static constexpr float kThirdPersonTextLift = 1;

  // Scene-file fields "AttackDistance", "AttackTime", "DamageAmountMin", "DamageAmountMax",
  // "m_PlayerType", "PlayerObject" and "PlayerCamera".
  static void Describe(engine::ComponentType::Builder& type);

  float AttackDistance = 4;
  float AttackTime = 1;
  int DamageAmountMin = 5;
  int DamageAmountMax = 10;
  PlayerType m_PlayerType = PlayerType::FirstPerson;
  engine::Handle<engine::GameObject> PlayerObject;
  engine::Handle<engine::Camera> PlayerCamera;

  // Seconds since the last hit.
  float timer() const { return m_Timer; }
  // The ray of the last frame.
  const engine::Ray& ray() const { return ray_; }

  void Update() override;

 private:
  // False, with one log line, when the start point of the ray is missing.
  bool AimRay();
  void Strike(engine::GameObject& struck);

  engine::Ray ray_;
  float m_Timer = 0;
  bool reportedMissingStart_ = false;
};

}  // namespace game
