/*
 * Turns what lies under the crosshair into colour, enemy display and automatic fire. Update
 * refreshes the enemy list and keeps the fire button opposite to AutoShoot. OnCrosshairPlaced
 * casts a ray along the view and passes one hit to OverEnemy or OverSomethingElse. PreEnemy links
 * the two: the first stores the enemy there, the second uses it to undo that enemy's display.
 */
#include "game/player/SoldierCrosshair.h"

#include <vector>

#include "agents/Agent.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteReader.h"
#include "framework/CharacterController.h"
#include "framework/CharacterMotor.h"
#include "framework/PlayerInput.h"
#include "game/player/EnemyHighlight.h"
#include "game/player/RootObject.h"

namespace game {
namespace {

// The motor's status display answers by name (1 shows it, 0 hides it); an enemy without one
// simply shows nothing.
void ShowEnemyStats(engine::GameObject& enemy, bool show) {
  // RootObject answers with the top of the tree for an object outside any character, so the enemy
  // may have no motor; it then gets no message.
  if (!enemy.GetComponent<framework::CharacterMotor>()) return;
  enemy.SendMessage("ShowEnemyStats", show ? 1 : 0, engine::SendOptions::DontRequireReceiver);
}

void Highlight(engine::GameObject& enemy, bool on) {
  if (EnemyHighlight* highlight = enemy.GetComponent<EnemyHighlight>()) highlight->SetEnabled(on);
}

}  // namespace

void SoldierCrosshair::Describe(engine::ComponentType::Builder& type) {
  Crosshair::Describe(type);
  type.Field<&SoldierCrosshair::AutoShoot>("AutoShoot")
      .Field<&SoldierCrosshair::ToggleBtn>("ToggleBtn")
      .Field<&SoldierCrosshair::ButtonFire>("ButtonFire")
      .Field<&SoldierCrosshair::PreEnemy>("PreEnemy")
      .Field<&SoldierCrosshair::AutoShootSpriteOn>("AutoShootSpriteOn")
      .Field<&SoldierCrosshair::AutoShootSpriteOff>("AutoShootSpriteOff")
      .Field<&SoldierCrosshair::autoShoot>("autoShoot")
      .Field<&SoldierCrosshair::AutOSHOOT>("AutOSHOOT")
      .Operation<&SoldierCrosshair::AUTOSHOOT>("AUTOSHOOT")
      .Operation<&SoldierCrosshair::AutoShootOff>("AutoShootOff");
}

void SoldierCrosshair::AUTOSHOOT() {
  // A value from off up to, but not including, on switches to on. Everything else switches to off,
  // including a scene value outside that range.
  autoShoot = autoShoot >= kAutoShootOff && autoShoot < kAutoShootOn ? kAutoShootOn : kAutoShootOff;
  ShowAutoShoot(autoShoot == kAutoShootOn);
}

void SoldierCrosshair::AutoShootOff() { ShowAutoShoot(false); }

void SoldierCrosshair::ShowAutoShoot(bool on) {
  if (AutOSHOOT) {
    if (auto* image = AutOSHOOT->gameObject().GetComponent<engine::Image>()) {
      image->SetSprite(on ? AutoShootSpriteOn : AutoShootSpriteOff);
    }
  }
  // AutoShoot is the flag that the aiming steps read, while autoShoot is the number that the
  // button toggles.
  AutoShoot = on;
  if (ButtonFire) ButtonFire->SetActive(!on);
}

void SoldierCrosshair::Update() {
  world()->FindGameObjectsWithTag("Enemy", found_);
  Enemies.assign(found_.begin(), found_.end());
  // Button and flag must be opposites, so equal values mean that one has changed since; SetActive
  // is called only then.
  if (ButtonFire && ButtonFire->activeSelf() == AutoShoot) ButtonFire->SetActive(!AutoShoot);
}

// The camera sits behind the player, so the player's own body and the trigger volumes of the cover
// points are looked through: neither is what the crosshair is over.
void SoldierCrosshair::OnCrosshairPlaced() {
  const engine::Camera* camera = ViewingCamera();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  const framework::PlayerInput* player = input();
  world()->Subsystem<engine::PhysicsWorld>().RaycastAll(view.position(), view.forward(), kEnemyCheckReach, viewHits_,
                                                        engine::LayerMask::All(), engine::QueryTriggers::Ignore);
  for (const engine::RaycastHit& hit : viewHits_) {
    // The ray starts behind the player and may meet several of the player's parts, so all of them
    // are skipped. The first other hit decides, and the loop ends with it.
    if (player && hit.gameObject->IsInSubtreeOf(player->gameObject())) continue;
    if (hit.gameObject->CompareTag("Enemy")) {
      OverEnemy(*hit.gameObject);
    } else {
      OverSomethingElse();
    }
    return;
  }
}

void SoldierCrosshair::OverEnemy(engine::GameObject& struck) {
  // The ray may strike a limb, while the highlight and status display belong to the whole
  // character.
  engine::GameObject& enemy = RootObject(struck);
  PreEnemy = &enemy;
  // Only the colour changes; the crosshair keeps its current alpha.
  SetColor({1, 0, 0, color().a});
  if (AutoShoot) SetAttackInputs(true);
  if (!struck.GetComponent<agents::Agent>()) ShowEnemyStats(enemy, true);
  Highlight(enemy, true);
}

void SoldierCrosshair::OverSomethingElse() {
  SetColor({1, 1, 1, color().a});
  // Cleared only under auto-shoot; otherwise this would cancel the fire and zoom input the player
  // gives by hand.
  if (AutoShoot) SetAttackInputs(false);
  if (engine::GameObject* enemy = PreEnemy.get()) {
    ShowEnemyStats(*enemy, false);
    Highlight(*enemy, false);
  }
}

// Fire and zoom are set and released together, so automatic fire also aims. Without an input or a
// controller nothing happens.
void SoldierCrosshair::SetAttackInputs(bool set) {
  framework::CharacterController* controller = input() ? input()->controller() : nullptr;
  if (!controller) return;
  controller->SetFireInput(set);
  controller->SetZoomInput(set);
}

}  // namespace game
