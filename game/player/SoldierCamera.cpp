/*
 * Adjusts the camera state for the sniper view, and leaves it untouched unless a mission is
 * running and the controller is scoping with a sniper rifle.
 */
#include "game/player/SoldierCamera.h"

#include <algorithm>

#include "framework/CharacterController.h"
#include "framework/Gun.h"
#include "game/player/SoldierController.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

bool IsScoping(const framework::CharacterController& controller) {
  // Other controller types have no IsScoping flag, so the framework's state answers for them.
  if (const auto* soldier = dynamic_cast<const SoldierController*>(&controller)) return soldier->IsScoping;
  return controller.isScoping();
}

}  // namespace

void SoldierCamera::OnCameraState(framework::CameraState& state) {
  const framework::CharacterController* controller = this->controller();
  if (!controller || !GameManager::Instance().IsGameStarted || !IsScoping(*controller)) return;
  const framework::Gun* gun = controller->equippedGun();
  if (!gun || !gun->isSniper()) return;
  state.vertical = kScopeVertical;
  // A view of 60 with zoom 40 becomes 20; with zoom 70 it stops at 1.
  state.fieldOfView = std::max(kNarrowestFieldOfView, state.fieldOfView - gun->zoom);
}

}  // namespace game
