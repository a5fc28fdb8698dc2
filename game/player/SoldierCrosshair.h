#pragma once

#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "framework/Crosshair.h"

namespace game {

// The player's crosshair. In every interface pass it looks straight out of the camera: over an
// enemy it turns red, highlights that enemy and shows its status, elsewhere it turns white and
// takes both back. With auto-shoot on it also fires at whatever enemy it is over, and stops over
// anything else; the fire button is then hidden, since the crosshair presses it.
class SoldierCrosshair : public framework::Crosshair {
 public:
  // How far the enemy check looks: beyond every playing area of the game.
  static constexpr float kEnemyCheckReach = 1000;
  // `autoShoot` values of the toggle.
  static constexpr int kAutoShootOff = 1;
  static constexpr int kAutoShootOn = 2;

  // The framework's scene-file fields and "AutoShoot", "ToggleBtn", "ButtonFire", "PreEnemy",
  // "AutoShootSpriteOn", "AutoShootSpriteOff", "autoShoot", "AutOSHOOT".
  static void Describe(engine::ComponentType::Builder& type);

  bool AutoShoot = false;
  engine::Handle<engine::Toggle> ToggleBtn;
  engine::Handle<engine::GameObject> ButtonFire;
  // The enemy last under the crosshair.
  engine::Handle<engine::GameObject> PreEnemy;
  engine::Sprite AutoShootSpriteOn;
  engine::Sprite AutoShootSpriteOff;
  int autoShoot = 0;
  engine::Handle<engine::Button> AutOSHOOT;
  // Every object tagged "Enemy", as of this frame.
  std::vector<engine::Handle<engine::GameObject>> Enemies;

  // The auto-shoot button: off, on, off... (the first press from the start turns it off).
  void AUTOSHOOT();
  // Auto-shoot off, keeping the toggle's count.
  void AutoShootOff();

  void Update() override;

 protected:
  void OnCrosshairPlaced() override;

 private:
  void ShowAutoShoot(bool on);
  void OverEnemy(engine::GameObject& struck);
  void OverSomethingElse();
  void SetAttackInputs(bool set);

  // Kept from frame to frame, so that looking for an enemy allocates nothing.
  std::vector<engine::RaycastHit> viewHits_;
  // Kept from frame to frame, like viewHits_, for the look over the enemies.
  std::vector<engine::GameObject*> found_;
};

}  // namespace game
