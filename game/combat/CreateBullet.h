#pragma once

namespace game {

// The bullet camera, which replays the shot that made a campaign level's last required kill.
// The player's gun raises `STARTactionCam` when such a shot kills; the camera clears it when it
// takes the request and flies.
class CreateBullet {
 public:
  static inline bool STARTactionCam = false;
};

}  // namespace game
