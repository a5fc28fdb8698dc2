#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace game {

// The splash scene's timer: 1.5 seconds of game time after it starts, it has the scene's loading
// manager load "MainMenu" in the background, whatever the player does.
class Splash : public engine::Behaviour {
 public:
  void Start() override;

 private:
  engine::Routine LoadMainMenu();
};

}  // namespace game
