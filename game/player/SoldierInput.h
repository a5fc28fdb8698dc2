#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/PlayerInput.h"
#include "framework/RollDirection.h"

namespace game {

class SoldierCrosshair;

// The player's hands with the game's rules: it equips the gun chosen in the menu when play begins
// (`updateWeapons`), switches among the guns the player owns during play, drives fire, zoom and
// block from the touch buttons, and answers the scope, roll, climb and grenade buttons.
//
// Guns are catalogued by index over both kinds: the assault rifles 0 to 2 (inventory slots 1 to
// 3), then the sniper rifles 3 to 5 (slots 4 to 6). `GunsImages` holds a gun button per index and
// `GunsImagesLockedd` a highlight per index, each with an overlay as its child 0.
class SoldierInput : public framework::PlayerInput {
 public:
  // Guns of each kind in the catalogue.
  static constexpr int kGunsPerKind = 3;
  // Slot of the first gun of each kind.
  static constexpr int kFirstAssaultSlot = 1;
  static constexpr int kFirstSniperSlot = 4;

  // The framework's scene-file fields and "No", "GunsImages", "GunsImagesLockedd", "ScopeBtn",
  // "CH", "ActionCam".
  static void Describe(engine::ComponentType::Builder& type);

  // The catalogue index of the gun button that in-mission switching shows.
  int No = 0;
  std::vector<engine::Handle<engine::GameObject>> GunsImages;
  std::vector<engine::Handle<engine::GameObject>> GunsImagesLockedd;
  // Shown only with a sniper rifle.
  engine::Handle<engine::GameObject> ScopeBtn;
  engine::Handle<SoldierCrosshair> CH;
  bool ActionCam = false;
  // This frame's exact aim point; the bullet camera flies towards it.
  engine::Vector3 accurateTargett;

  // The weapon set-up when play begins; forwards to setWeapon.
  void updateWeapons();
  // Equips the gun of the kind chosen in the menu (the progress object's AssaultRifel) and
  // highlights it. A stored gun index outside the catalogue, or one that the scene's lists have no
  // entry for, gives one log line and the first gun of that kind.
  void setWeapon();
  // Show the next gun button (from the last, the first) or the previous one (from the first, it
  // stays), and equip its gun when the player owns it; an unowned one shows its lock overlay.
  void SelectNextGun();
  void SelectPreviousGun();
  // Shows every gun button, interactable when owned, with its lock overlay when not.
  void checkWeapon();
  // The gun buttons: equip catalogue index `i` (owned or not) and highlight it; the sniper
  // buttons also show the scope button. An index without a highlight gives a log line and nothing.
  void equipGun(int i);
  void equipSniper(int i);
  // The scope button: auto-shoot off, then scoping starts (or ends) at once with a sniper rifle.
  void ScopeOn();
  void ScopeOff();
  // A second press within the double-tap time climbs or vaults over an obstacle that way, or else
  // rolls; a first press only starts the time.
  void RollLeft();
  void rollRight();
  void RollBackWard();
  // Takes out a grenade when the character may; it is readied and thrown in the next frames.
  void ThrowGrenade();

  void Update() override;

 protected:
  // "Fire" sets the fire input and, except with a sniper rifle, the zoom input (a sniper rifle
  // that is scoping clears it); releasing "Fire" clears both. "Zoom" and "Block" set their input
  // while held.
  void OnAttackStep(framework::CharacterController& controller) override;

 private:
  void Equip(int slot);
  int ChosenGun(bool assault) const;
  void ShowOnly(int highlight);
  void ShowSwitchedGun();
  bool Owns(int index) const;
  void HideGunButtons();
  void ShowScopeButton(bool show);
  void Scope(bool on);
  void RollOrClimb(framework::RollDirection direction);
  std::string Where() const;
};

}  // namespace game
