#pragma once

namespace engine {

class GameObject;

// The value one tween drives on its target. The tween checks Alive before each use; the others
// may assume a live target.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // The target still exists and is not due for destruction.
  virtual bool Alive() const = 0;
  // The object the target belongs to; null once it is gone.
  virtual GameObject* object() const = 0;
  // Reads the start value.
  virtual void Begin() = 0;
  // Writes the value at eased progress `eased` (0 the start value, 1 the end value; beyond for
  // curves that overshoot).
  virtual void Apply(float eased) = 0;
  // Writes the exact end value, which some curves come within a rounding of but never reach.
  virtual void Finish() = 0;
};

}  // namespace engine
