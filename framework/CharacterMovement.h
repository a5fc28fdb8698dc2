#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerReceiver.h"
#include "framework/CharacterMotor.h"

namespace framework {

// Moves its character along a path (a list of points, the last one the target) through the
// CharacterMotor on the same object, at run speed (CharacterMotor::kRunSpeed) or walk speed. A
// level keeps the straight line between cover points clear, so a single point is a path too. On
// reaching the target it stops and runs OnArrival. It also carries out the posture orders
// "ToCrouch" and "ToStopCrouching" on the motor.
class CharacterMovement : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  // Scene-file field "arrivalDistance" (how near a path point counts as reached).
  static void Describe(engine::ComponentType::Builder& type);

  float arrivalDistance = 0.05f;

  // Runs (speed kRunSpeed) or walks (kWalkSpeed) straight to `target`.
  void MoveTo(engine::Vector3 target, float speed = CharacterMotor::kRunSpeed);
  // Follows the points in order; an empty path stops.
  void MoveAlong(std::vector<engine::Vector3> path, float speed = CharacterMotor::kRunSpeed);
  void Stop();

  bool isMoving() const { return moving_; }
  // The path's last point, the position last moved to.
  engine::Vector3 destination() const { return destination_; }
  // Whether the last move ended at its target (false while moving or after Stop).
  bool hasArrived() const { return arrived_; }
  float speed() const { return speed_; }
  CharacterMotor* motor() const { return motor_.get(); }

  void ToCrouch();
  void ToStopCrouching();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Once at wake-up, after the movement has found the motor on its object.
  virtual void OnMovementAwake() {}
  // At the start of every update, before the movement step.
  virtual void OnMovementFrame() {}
  // Once the character reaches the target of its move.
  virtual void OnArrival() {}
  // When a collider enters a trigger of the character (or the character's trigger meets one).
  virtual void OnMovementTriggerEnter(engine::Collider& /*other*/) {}

 private:
  void MovementStep();
  void HeadForCurrentPoint();

  engine::Handle<CharacterMotor> motor_;
  std::vector<engine::Vector3> path_;
  std::size_t next_ = 0;
  float speed_ = CharacterMotor::kRunSpeed;
  engine::Vector3 destination_;
  bool moving_ = false;
  bool arrived_ = false;
};

}  // namespace framework
