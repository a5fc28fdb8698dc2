#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// A flash that hides itself: each time its object is shown, it deactivates the object again 0.2
// seconds later (the HUD's damage flash and arrow, shown on every hit). The wait is real time, so
// a flash shown on a paused game (time scale 0) does not stay on screen until play resumes.
class ffSelf : public engine::Behaviour {
 public:
  static constexpr double kShownSeconds = 0.2;

  void OnEnable() override;

 private:
  engine::Routine HideSoon();
};

}  // namespace game
