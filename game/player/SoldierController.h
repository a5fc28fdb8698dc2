#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/CharacterController.h"

namespace game {

// The player's controller: `IsScoping` tells the game's other rules (the camera's scope view, the
// fire button) whether the player looks through a sniper scope, and `SCOPE()` applies the scope
// input at once, as the scope button needs, besides the framework's own step every frame.
class SoldierController : public framework::CharacterController {
 public:
  // The framework's scene-file fields and "Sniper", "Sniper1", "Sniper2".
  static void Describe(engine::ComponentType::Builder& type);

  // Follows the framework's scoping state: set when scoping begins, cleared when it ends.
  bool IsScoping = false;
  // The scene's sniper-rifle objects; the scope rules read the equipped gun instead.
  engine::Handle<engine::GameObject> Sniper;
  engine::Handle<engine::GameObject> Sniper1;
  engine::Handle<engine::GameObject> Sniper2;

  // With a sniper rifle, starts or ends scoping as the scope input says and shows the overlay
  // with it; with any other gun nothing changes.
  void SCOPE();

 protected:
  void OnScopingBegan() override { IsScoping = true; }
  void OnScopingEnded() override { IsScoping = false; }
};

}  // namespace game
