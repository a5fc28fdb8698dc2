#pragma once

#include "framework/CameraState.h"
#include "framework/ThirdPersonCamera.h"

namespace game {

// The camera behind the player. Once a mission is being played, looking through a sniper scope
// lowers the pivot to 0.6 and narrows the view by the rifle's zoom value.
class SoldierCamera : public framework::ThirdPersonCamera {
 public:
  static constexpr float kScopeVertical = 0.6f;
  // A zoom value as wide as the view itself would leave the camera nothing to see.
  static constexpr float kNarrowestFieldOfView = 1;

 protected:
  void OnCameraState(framework::CameraState& state) override;
};

}  // namespace game
