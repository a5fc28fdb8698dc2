#pragma once

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "framework/CharacterMovement.h"
#include "framework/PlayerInput.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

// The game's rules on a character's movement. The player (tagged "Player") runs along the level's
// row of cover points (the objects tagged "CoverPoints", in the order of their names) when the
// HUD's left and right buttons are pressed; its own input is off while it runs and comes back at
// the "ControlDetector" trigger of the point it reaches. An enemy marked `enemyStartMovement`
// first walks in to `StartPos` and starts fighting there.
class SoldierMovement : public framework::CharacterMovement {
 public:
  // Scene-file fields: the framework's, "StartPos", "LeftButton", "RightButton",
  // "enemyStartMovement" and "PlayerStartMovement". Operations "changeCoverRight",
  // "changeCoverLeft", "GoToStartPos" and "ButtonDelay".
  static void Describe(engine::ComponentType::Builder& type);

  engine::Vector3 StartPos;
  std::vector<engine::Handle<engine::GameObject>> CoverPositions;
  // The index in CoverPositions of the point the player is at or running to.
  int CoverCount = 0;
  engine::Handle<framework::PlayerInput> TPI;
  engine::Handle<engine::GameObject> LeftButton;
  engine::Handle<engine::GameObject> RightButton;
  // From a press until 2 seconds later; the enemies hold their fire meanwhile.
  bool MovingToCover = false;
  bool enemyStartMovement = false;
  bool PlayerStartMovement = false;
  engine::Vector3 NewCoverPos;

  // Run to the next or the previous cover point, and lock both buttons for a while.
  void changeCoverRight();
  void changeCoverLeft();

  engine::Routine GoToStartPos();
  engine::Routine ButtonDelay();

 protected:
  void OnMovementAwake() override;
  void OnMovementFrame() override;
  void OnMovementTriggerEnter(engine::Collider& other) override;

 private:
  bool IsPlayer() const;
  int CoverPointCount() const;
  void CollectCoverPoints();
  void RunToFirstCover();
  // Runs to the cover point at `index`; false when that moves nothing (no such point, or the
  // character already stands there).
  bool RunToCover(int index);
  void AfterCoverChosen();
  void TestStartPosReached();
  void ShowCoverButtons();
  void SetButtonsInteractable(bool interactable);
  void RearmDetectors();
};

}  // namespace game
