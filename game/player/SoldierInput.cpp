/*
 * Turns button presses and stored gun choices into calls on the character's controller and motor,
 * and keeps the gun buttons, highlights and scope button in step with them. Guns are chosen in two
 * ways. The set-up and the direct gun buttons equip without asking who owns the gun and mark it in
 * the highlight list; stepping to the next or previous gun moves No through the button list and
 * equips owned guns only. Both rely on an inventory slot being the catalogue index plus 1.
 */
#include "game/player/SoldierInput.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Button.h"
#include "framework/CharacterController.h"
#include "framework/CharacterMotor.h"
#include "framework/Gun.h"
#include "game/menu/GunInfo.h"
#include "game/player/SoldierController.h"
#include "game/player/SoldierCrosshair.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

// A double-tap timer still above this when the button is pressed again makes the press a double tap.
constexpr float kDoubleTapThreshold = 1;

// An index outside the list and an empty handle both give null, so callers need a single test for
// either.
engine::GameObject* Entry(const std::vector<engine::Handle<engine::GameObject>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

int Count(const std::vector<engine::Handle<engine::GameObject>>& list) { return static_cast<int>(list.size()); }

// Child 0 of a gun button or highlight; a scene may leave it out.
engine::GameObject* OverlayOf(const engine::GameObject& entry) {
  return entry.childCount() > 0 ? entry.GetChild(0) : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The overlay is switched along with its entry, so an entry hidden here and shown again later does
// not bring back an old overlay.
void SetEntryAndOverlay(engine::GameObject* entry, bool active) {
  if (!entry) return;
  entry->SetActive(active);
  SetActive(OverlayOf(*entry), active);
}

}  // namespace

void SoldierInput::Describe(engine::ComponentType::Builder& type) {
  PlayerInput::Describe(type);
  type.Field<&SoldierInput::No>("No")
      .Field<&SoldierInput::GunsImages>("GunsImages")
      .Field<&SoldierInput::GunsImagesLockedd>("GunsImagesLockedd")
      .Field<&SoldierInput::ScopeBtn>("ScopeBtn")
      .Field<&SoldierInput::CH>("CH")
      .Field<&SoldierInput::ActionCam>("ActionCam")
      .Operation<&SoldierInput::updateWeapons>("updateWeapons")
      .Operation<&SoldierInput::setWeapon>("setWeapon")
      .Operation<&SoldierInput::SelectNextGun>("SelectNextGun")
      .Operation<&SoldierInput::SelectPreviousGun>("SelectPreviousGun")
      .Operation<&SoldierInput::checkWeapon>("checkWeapon")
      .Operation<&SoldierInput::equipGun>("equipGun")
      .Operation<&SoldierInput::equipSniper>("equipSniper")
      .Operation<&SoldierInput::ScopeOn>("ScopeOn")
      .Operation<&SoldierInput::ScopeOff>("ScopeOff")
      .Operation<&SoldierInput::RollLeft>("RollLeft")
      .Operation<&SoldierInput::rollRight>("rollRight")
      .Operation<&SoldierInput::RollBackWard>("RollBackWard")
      .Operation<&SoldierInput::ThrowGrenade>("ThrowGrenade");
}

std::string SoldierInput::Where() const { return "SoldierInput on \"" + gameObject().name() + "\""; }

void SoldierInput::Update() {
  PlayerInput::Update();
  accurateTargett = aimPoint();
}

void SoldierInput::Equip(int slot) {
  if (framework::CharacterController* controller = this->controller()) controller->Equip(slot);
}

void SoldierInput::ShowScopeButton(bool show) {
  if (ScopeBtn) ScopeBtn->SetActive(show);
}

// --- Set-up when play begins ---------------------------------------------------------------------

void SoldierInput::updateWeapons() { setWeapon(); }

void SoldierInput::setWeapon() {
  // All highlights go off before the chosen one goes on, so a repeated set-up leaves one lit.
  for (const auto& highlight : GunsImagesLockedd) SetEntryAndOverlay(highlight.get(), false);
  ShowScopeButton(false);
  const bool assault = GameManager::Instance().AssaultRifel;
  const int gun = ChosenGun(assault);
  if (assault) {
    Equip(kFirstAssaultSlot + gun);
    ShowScopeButton(false);
    SetActive(Entry(GunsImagesLockedd, gun), true);
  } else {
    // The stored number counts within its kind: sniper 2 goes to slot 4 + 2 = 6 and lights
    // highlight 3 + 2 = 5.
    Equip(kFirstSniperSlot + gun);
    ShowScopeButton(true);
    if (framework::CharacterController* controller = this->controller()) controller->CancelGrenade();
    SetActive(Entry(GunsImagesLockedd, kGunsPerKind + gun), true);
  }
}

// The stored choice, when the catalogue and the scene's lists have it; else the kind's first gun.
int SoldierInput::ChosenGun(bool assault) const {
  const GameManager& progress = GameManager::Instance();
  const int stored = assault ? progress.CurrentAssaultGun() : progress.CurrentSniperGun();
  // Checked before the slot index is made from it: a stored value near the int limit would overflow.
  const bool inCatalogue = stored >= 0 && stored < kGunsPerKind;
  // Sniper 1 has index 3 + 1 = 4, so both lists need at least five entries. The 0 for a value
  // outside the catalogue is a filler, since the next test turns such a value down anyway.
  const int index = inCatalogue ? (assault ? stored : kGunsPerKind + stored) : 0;
  if (inCatalogue && index < Count(GunsImages) && index < Count(GunsImagesLockedd)) return stored;
  engine::log::Error(Where() + ": the chosen " + (assault ? "assault" : "sniper") + " gun " + std::to_string(stored) +
                     " is not one of the " + std::to_string(kGunsPerKind) + " of its kind with a button and a " +
                     "highlight (" + std::to_string(GunsImages.size()) + " buttons, " +
                     std::to_string(GunsImagesLockedd.size()) + " highlights); the first " +
                     (assault ? "assault" : "sniper") + " gun is used");
  return 0;
}

// --- Switching during play -----------------------------------------------------------------------

void SoldierInput::SelectNextGun() {
  ++No;
  HideGunButtons();
  // With six buttons, stepping on from 5 gives 6, which wraps to 0. An empty list also ends at 0,
  // and ShowSwitchedGun then logs that there is no such button.
  if (No >= Count(GunsImages) || No < 0) No = 0;
  ShowSwitchedGun();
}

void SoldierInput::SelectPreviousGun() {
  --No;
  HideGunButtons();
  // The upper limit has to come first: on an empty list it gives -1, which the next line lifts to
  // 0. With six buttons, a No of 9 steps to 8 and is held to 5.
  if (No >= Count(GunsImages)) No = Count(GunsImages) - 1;
  if (No < 0) No = 0;
  ShowSwitchedGun();
}

void SoldierInput::HideGunButtons() {
  for (const auto& button : GunsImages) SetEntryAndOverlay(button.get(), false);
  ShowScopeButton(false);
}

void SoldierInput::ShowSwitchedGun() {
  engine::GameObject* button = Entry(GunsImages, No);
  if (!button) {
    engine::log::Error(Where() + ": there is no gun button " + std::to_string(No) + " to switch to (" +
                       std::to_string(GunsImages.size()) + " buttons)");
    return;
  }
  button->SetActive(true);
  // Index 3 is the first sniper rifle, so it equips slot 4 and shows the scope button. For a gun
  // the player does not own, Equip is not called: the button is shown with its overlay, and No
  // still moves on to it.
  if (Owns(No)) {
    Equip(No + 1);
    ShowScopeButton(No >= kGunsPerKind);
  } else {
    SetActive(OverlayOf(*button), true);
    ShowScopeButton(false);
  }
}

// A button flagged `locked` stands for an assault rifle, any other for a sniper rifle.
bool SoldierInput::Owns(int index) const {
  const engine::GameObject* button = Entry(GunsImages, index);
  if (!button) return false;
  const GunInfo* info = button->GetComponent<GunInfo>();
  if (!info) {
    engine::log::Error(Where() + ": gun button " + std::to_string(index) + " (\"" + button->name() +
                       "\") has no GunInfo, so it counts as not owned");
    return false;
  }
  // Sniper keys count from 0 within their kind, so index 4 asks for sniper gun 1. Only a stored
  // value of exactly 1 means owned.
  const std::string key = info->locked ? keys::AssaultGunUnlock(index) : keys::SniperGunUnlock(index - kGunsPerKind);
  return world()->prefs().GetInt(key) == 1;
}

// Unlike switching, this changes neither No nor the gun in hand. Empty entries are skipped, so one
// missing button does not stop the rest from being updated.
void SoldierInput::checkWeapon() {
  for (int i = 0; i < Count(GunsImages); ++i) {
    engine::GameObject* button = Entry(GunsImages, i);
    if (!button) continue;
    button->SetActive(true);
    const bool owned = Owns(i);
    if (!owned) SetActive(OverlayOf(*button), true);
    if (auto* press = button->GetComponent<engine::Button>()) press->SetInteractable(owned);
  }
}

// --- Gun buttons ---------------------------------------------------------------------------------

void SoldierInput::equipGun(int i) {
  // Tested before anything changes, so a bad index leaves the equipped gun, the highlights and the
  // scope button as they were.
  if (!Entry(GunsImagesLockedd, i)) {
    engine::log::Error(Where() + ": equipGun " + std::to_string(i) + " has no highlight (" +
                       std::to_string(GunsImagesLockedd.size()) + " highlights)");
    return;
  }
  Equip(i + 1);
  ShowScopeButton(false);
  ShowOnly(i);
}

// The argument is an index over both kinds, not a number within the sniper rifles: the first
// sniper button passes 3, which equips slot 4.
void SoldierInput::equipSniper(int i) {
  if (!Entry(GunsImagesLockedd, i)) {
    engine::log::Error(Where() + ": equipSniper " + std::to_string(i) + " has no highlight (" +
                       std::to_string(GunsImagesLockedd.size()) + " highlights)");
    return;
  }
  Equip(i + 1);
  ShowScopeButton(true);
  ShowOnly(i);
}

void SoldierInput::ShowOnly(int highlight) {
  for (const auto& entry : GunsImagesLockedd) SetEntryAndOverlay(entry.get(), false);
  SetActive(Entry(GunsImagesLockedd, highlight), true);
}

// --- Fire, zoom, block and scope -----------------------------------------------------------------

void SoldierInput::OnAttackStep(framework::CharacterController& controller) {
  // The scope goes through ScopeOn and ScopeOff, and grenades through ThrowGrenade.
  FireZoomBlockStep(controller);
}

void SoldierInput::ScopeOn() { Scope(true); }

void SoldierInput::ScopeOff() { Scope(false); }

void SoldierInput::Scope(bool on) {
  // Auto-shoot is turned off even when there is no controller to scope with.
  if (SoldierCrosshair* crosshair = CH.get()) crosshair->AutoShootOff();
  framework::CharacterController* controller = this->controller();
  if (!controller) return;
  // The input must be set before the step runs, because the step is called right here to act on it
  // instead of waiting for a later frame.
  controller->SetScopeInput(on);
  if (auto* soldier = dynamic_cast<SoldierController*>(controller)) {
    soldier->SCOPE();
  } else {
    controller->ScopeStep();
  }
}

// --- Rolls, climbs and grenades ------------------------------------------------------------------

void SoldierInput::RollLeft() { RollOrClimb(framework::RollDirection::Left); }

void SoldierInput::rollRight() { RollOrClimb(framework::RollDirection::Right); }

void SoldierInput::RollBackWard() { RollOrClimb(framework::RollDirection::Back); }

void SoldierInput::RollOrClimb(framework::RollDirection direction) {
  framework::CharacterMotor* motor = controller() ? controller()->motor() : nullptr;
  if (!motor) return;
  // The timer is looked up by direction, so a press to the left does not prepare a roll to the
  // right. A timer at exactly 1 still counts as a first press and is started again.
  if (motor->doubleTapTimer(direction) > kDoubleTapThreshold) {
    motor->ClimbOrRoll(direction);
  } else {
    motor->StartDoubleTapTimer(direction);
  }
}

// No stock is tested here. A SoldierMotor answers for the stored grenades in OnGrenadeStockCheck
// and takes one off in OnGrenadeTakeOutRequested.
void SoldierInput::ThrowGrenade() {
  if (framework::CharacterMotor* motor = controller() ? controller()->motor() : nullptr) motor->TakeOutGrenade();
}

}  // namespace game
