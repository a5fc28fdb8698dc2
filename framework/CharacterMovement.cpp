/*
 * Walks a character along a list of points by giving its CharacterMotor one target at a time.
 * MoveAlong stores the path and sends the motor to the first point; after that, each Update runs
 * the frame hook and then MovementStep, which moves on to the next point, repeats a lost order or
 * reports arrival. While moving_ is true, path_ is not empty and next_ is a valid index into it.
 */
#include "framework/CharacterMovement.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace framework {

void CharacterMovement::Describe(engine::ComponentType::Builder& type) {
  type.Field<&CharacterMovement::arrivalDistance>("arrivalDistance").Min(0)
      .Operation<&CharacterMovement::ToCrouch>("ToCrouch")
      .Operation<&CharacterMovement::ToStopCrouching>("ToStopCrouching");
}

void CharacterMovement::Awake() {
  motor_ = gameObject().GetComponent<CharacterMotor>();
  OnMovementAwake();
}

void CharacterMovement::MoveTo(engine::Vector3 target, float speed) { MoveAlong({target}, speed); }

void CharacterMovement::MoveAlong(std::vector<engine::Vector3> path, float speed) {
  if (path.empty()) {
    Stop();
    return;
  }
  for (const engine::Vector3& point : path) {
    // All points are checked before any member changes, so a refused path leaves the move under
    // way as it was.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !std::isfinite(speed) || speed <= 0) {
      engine::log::Error("CharacterMovement on " + gameObject().name() + " refused a path: points and speed must be finite, speed above 0");
      return;
    }
  }
  path_ = std::move(path);
  next_ = 0;
  speed_ = speed;
  // Read from path_, since path has been moved from. Stop leaves this value in place.
  destination_ = path_.back();
  moving_ = true;
  arrived_ = false;
  HeadForCurrentPoint();
}

void CharacterMovement::Stop() {
  // A motor that this component did not set moving is left alone.
  if (moving_) {
    if (CharacterMotor* motor = motor_.get()) motor->StopMoving();
  }
  moving_ = false;
  arrived_ = false;
  path_.clear();
}

void CharacterMovement::ToCrouch() {
  if (CharacterMotor* motor = motor_.get()) motor->SetCrouching(true);
}

void CharacterMovement::ToStopCrouching() {
  if (CharacterMotor* motor = motor_.get()) motor->SetCrouching(false);
}

void CharacterMovement::Update() {
  OnMovementFrame();
  MovementStep();
}

void CharacterMovement::HeadForCurrentPoint() {
  if (CharacterMotor* motor = motor_.get()) motor->MoveTo(path_[next_], speed_);
}

void CharacterMovement::MovementStep() {
  CharacterMotor* motor = motor_.get();
  if (!moving_ || !motor || !motor->isAlive()) return;
  // With three points, next_ 0 and 1 are passed as soon as they are near; only next_ 2 can end the
  // move.
  const bool last = next_ + 1 == path_.size();
  const bool near = (path_[next_] - transform().position()).Magnitude() <= arrivalDistance;
  if (near && !last) {
    ++next_;
    HeadForCurrentPoint();
    return;
  }
  // The motor ends its run on the target itself; wait for that unless it has stopped short.
  if (near && !motor->isMoving()) {
    // The flags change before the hook runs, so OnArrival can start a new move without having it
    // overwritten.
    moving_ = false;
    arrived_ = true;
    OnArrival();
    return;
  }
  // Something else (a hit, a stop) may have sent the motor elsewhere or halted it: head on.
  if (!motor->isMoving() || motor->moveTarget() != path_[next_]) HeadForCurrentPoint();
}

void CharacterMovement::OnTriggerEnter(engine::Collider& other) { OnMovementTriggerEnter(other); }

}  // namespace framework
