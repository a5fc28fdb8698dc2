#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/TemplateRef.h"
#include "engine/ui/Button.h"
#include "framework/Grenade.h"
#include "game/progress/Keys.h"
#include "tests/game/player/WeaponScene.h"

namespace game {
namespace {

using testing::WeaponScene;

class SoldierInputTest : public WeaponScene {};

struct SetUpCase {
  const char* name;
  bool assault;
  int storedGun;
  // Highlights the scene holds (6 in a complete one).
  int highlightCount;
  int slot;
  bool scopeShown;
  int highlight;
  int logLines;
};

class SoldierInputSetUpTest : public WeaponScene, public ::testing::WithParamInterface<SetUpCase> {};

// Play begins (here the wave mode, which sets the weapons up as it starts) with the gun chosen in
// the menu; a stored index the catalogue or the scene's lists do not have gives the kind's first.
TEST_P(SoldierInputSetUpTest, PlayBeginsWithTheChosenGunHighlighted) {
  const SetUpCase& c = GetParam();
  progress().AssaultRifel = c.assault;
  prefs().SetInt(c.assault ? keys::kCurrentAssaultGun : keys::kCurrentSniperGun, c.storedGun);
  input->GunsImagesLockedd.resize(static_cast<std::size_t>(c.highlightCount));
  for (std::size_t i = input->GunsImagesLockedd.size(); i < highlights.size(); ++i) highlights[i]->SetActive(false);
  scopeButton->SetActive(!c.scopeShown);
  StartMission(0, true);
  EXPECT_EQ(motor->equippedSlot(), c.slot);
  EXPECT_EQ(scopeButton->activeSelf(), c.scopeShown);
  EXPECT_EQ(ShownHighlights(), std::vector<int>{c.highlight});
  EXPECT_EQ(log.Count("SoldierInput on \"Player\""), c.logLines);
  if (c.logLines > 0) {
    EXPECT_TRUE(log.Contains("the first " + std::string(c.assault ? "assault" : "sniper") + " gun is used"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    SetUp, SoldierInputSetUpTest,
    ::testing::Values(SetUpCase{"Sniper1", false, 1, 6, 5, true, 4, 0}, SetUpCase{"Assault2", true, 2, 6, 3, false, 2, 0},
                      SetUpCase{"SniperOutsideTheCatalogue", false, 7, 6, 4, true, 3, 1},
                      SetUpCase{"AssaultNegative", true, -1, 6, 1, false, 0, 1},
                      SetUpCase{"SniperWithoutItsHighlight", false, 1, 4, 4, true, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct EquipCase {
  const char* name;
  bool sniperButton;
  int index;
  int slot;
  bool scopeShown;
};

// The gun buttons take the index over both kinds and equip owned and unowned guns alike.
TEST_F(SoldierInputTest, GunButtonsEquipAndHighlightTheirGun) {
  const EquipCase cases[] = {{"equipSniper 4", true, 4, 5, true}, {"equipGun 1", false, 1, 2, false},
                             {"equipSniper 3", true, 3, 4, true}};
  for (const EquipCase& c : cases) {
    SCOPED_TRACE(c.name);
    highlights[0]->GetChild(0)->SetActive(true);
    c.sniperButton ? input->equipSniper(c.index) : input->equipGun(c.index);
    EXPECT_EQ(motor->equippedSlot(), c.slot);
    EXPECT_EQ(scopeButton->activeSelf(), c.scopeShown);
    EXPECT_EQ(ShownHighlights(), std::vector<int>{c.index});
    EXPECT_FALSE(OverlayShown(highlights[0])) << "every other highlight's overlay is hidden";
  }
  EXPECT_EQ(log.Count("SoldierInput"), 0);
}

TEST_F(SoldierInputTest, AGunButtonIndexWithoutAHighlightChangesNothing) {
  input->equipGun(1);
  input->equipSniper(6);
  input->equipGun(-1);
  EXPECT_EQ(motor->equippedSlot(), 2);
  EXPECT_EQ(ShownHighlights(), std::vector<int>{1});
  EXPECT_EQ(log.Count("has no highlight (6 highlights)"), 2);
}

struct SwitchCase {
  const char* name;
  int startNo;
  bool next;
  int endNo;
  // The slot equipped afterwards (2 was equipped before), whether the lock overlay and the scope
  // button show.
  int slot;
  bool lockShown;
  bool scopeShown;
};

class SoldierInputSwitchTest : public WeaponScene, public ::testing::WithParamInterface<SwitchCase> {};

// Owned: assault rifles 0 and 1 and sniper rifle 0 (gun 3). The sniper buttons read
// "SniperGunUnlock" + (index - 3): gun 3 is owned although "AssaultGunUnlock3" is not set, and
// gun 4 is not although "AssaultGunUnlock4" is.
TEST_P(SoldierInputSwitchTest, SwitchingShowsOneGunAndEquipsItOnlyWhenOwned) {
  const SwitchCase& c = GetParam();
  prefs().SetInt(keys::AssaultGunUnlock(0), 1);
  prefs().SetInt(keys::AssaultGunUnlock(1), 1);
  prefs().SetInt(keys::SniperGunUnlock(0), 1);
  prefs().SetInt(keys::AssaultGunUnlock(4), 1);
  for (engine::GameObject* button : buttons) button->SetActive(true);
  input->equipGun(1);
  input->No = c.startNo;
  c.next ? input->SelectNextGun() : input->SelectPreviousGun();
  EXPECT_EQ(input->No, c.endNo);
  EXPECT_EQ(ShownButtons(), std::vector<int>{c.endNo});
  EXPECT_EQ(motor->equippedSlot(), c.slot);
  EXPECT_EQ(OverlayShown(buttons[static_cast<std::size_t>(c.endNo)]), c.lockShown);
  EXPECT_EQ(scopeButton->activeSelf(), c.scopeShown);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, SoldierInputSwitchTest,
    ::testing::Values(SwitchCase{"NextFromTheLastWraps", 5, true, 0, 1, false, false},
                      SwitchCase{"PreviousFromTheFirstStays", 0, false, 0, 1, false, false},
                      SwitchCase{"NextToTheFirstSniperReadsSniperGunUnlock0", 2, true, 3, 4, false, true},
                      SwitchCase{"NextToAnUnownedSniper", 3, true, 4, 2, true, false},
                      SwitchCase{"PreviousToAnUnownedAssault", 3, false, 2, 2, true, false},
                      SwitchCase{"NextFromASceneIndexBeyondTheButtons", 9, true, 0, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoldierInputTest, CheckWeaponLetsOnlyOwnedGunsBePressed) {
  prefs().SetInt(keys::AssaultGunUnlock(0), 1);
  prefs().SetInt(keys::SniperGunUnlock(2), 1);
  for (engine::GameObject* button : buttons) {
    button->SetActive(false);
    button->GetChild(0)->SetActive(false);
  }
  input->checkWeapon();
  EXPECT_EQ(ShownButtons(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int i = 0; i < kGuns; ++i) {
    SCOPED_TRACE(i);
    const bool owned = i == 0 || i == 5;
    EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>()->interactable(), owned);
    EXPECT_EQ(OverlayShown(buttons[static_cast<std::size_t>(i)]), !owned);
  }
}

struct AttackCase {
  const char* name;
  int slot;
  bool scoping;
  bool zoomHeld;
  bool zoomAfterFire;
};

// Fire zooms with an assault rifle; with a sniper rifle it clears the zoom while scoping and
// leaves it alone otherwise. Releasing fire clears both.
TEST_F(SoldierInputTest, FireAlsoZoomsExceptWithASniperRifle) {
  const AttackCase cases[] = {{"rifle", 1, false, false, true},
                              {"sniper not scoping", 4, false, false, false},
                              {"sniper not scoping, zoom held", 4, false, true, true},
                              {"sniper scoping, zoom held", 4, true, true, false}};
  for (const AttackCase& c : cases) {
    SCOPED_TRACE(c.name);
    controller->Equip(c.slot);
    controller->SetZoomInput(c.zoomHeld);
    c.scoping ? input->ScopeOn() : input->ScopeOff();
    Press("Fire");
    EXPECT_TRUE(controller->fireInput());
    EXPECT_EQ(controller->zoomInput(), c.zoomAfterFire);
    Release("Fire");
    EXPECT_FALSE(controller->fireInput());
    EXPECT_FALSE(controller->zoomInput());
  }
}

TEST_F(SoldierInputTest, ZoomAndBlockHoldTheirInputWhilePressed) {
  Press("Zoom");
  Press("Block");
  EXPECT_TRUE(controller->zoomInput());
  EXPECT_TRUE(controller->blockInput());
  Release("Zoom");
  Release("Block");
  EXPECT_FALSE(controller->zoomInput());
  EXPECT_FALSE(controller->blockInput());
}

// Scoping starts and ends at once with a sniper rifle, shows the scope overlay with the rifle's
// picture and turns auto-shoot off; with an assault rifle the scope button changes nothing.
TEST_F(SoldierInputTest, TheScopeButtonsScopeOnlyWithASniperRifle) {
  controller->Equip(5);
  crosshair->AUTOSHOOT();
  crosshair->AUTOSHOOT();
  ASSERT_TRUE(crosshair->AutoShoot);
  input->ScopeOn();
  EXPECT_TRUE(controller->IsScoping);
  EXPECT_TRUE(motor->isScoping());
  EXPECT_TRUE(scopeOverlay->gameObject().activeSelf());
  EXPECT_EQ(scopeOverlay->sprite().name, "scope_cross");
  EXPECT_FALSE(crosshair->AutoShoot);
  EXPECT_EQ(crosshair->autoShoot, SoldierCrosshair::kAutoShootOn) << "auto-shoot off keeps the toggle's count";
  input->ScopeOff();
  EXPECT_FALSE(controller->IsScoping);
  EXPECT_FALSE(motor->isScoping());
  Frames(1);
  EXPECT_FALSE(scopeOverlay->gameObject().activeSelf());

  controller->Equip(1);
  input->ScopeOn();
  EXPECT_FALSE(controller->IsScoping);
  Frames(1);
  EXPECT_FALSE(scopeOverlay->gameObject().activeSelf());
}

struct RollCase {
  const char* name;
  void (*press)(SoldierInput& input);
  framework::RollDirection direction;
};

// A first press only starts the double-tap time; a second within it rolls that way (nothing
// here to climb over).
TEST_F(SoldierInputTest, ASecondRollPressWithinTheDoubleTapTimeRolls) {
  const RollCase cases[] = {
      {"left", [](SoldierInput& input) { input.RollLeft(); }, framework::RollDirection::Left},
      {"right", [](SoldierInput& input) { input.rollRight(); }, framework::RollDirection::Right},
      {"back", [](SoldierInput& input) { input.RollBackWard(); }, framework::RollDirection::Back}};
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(*input);
    EXPECT_FALSE(motor->isRolling());
    EXPECT_FLOAT_EQ(motor->doubleTapTimer(c.direction), motor->doubleTapDelay);
    Frames(2);
    c.press(*input);
    EXPECT_TRUE(motor->isRolling());
    Frames(60);
    ASSERT_FALSE(motor->isRolling());
    Frames(90);
  }
}

TEST_F(SoldierInputTest, ThrowGrenadeTakesOneOutWhichIsThenThrown) {
  auto grenade = engine::GameObject::Create("Grenade");
  grenade->AddComponent<engine::Rigidbody>();
  grenade->AddComponent<engine::BoxCollider>(engine::Vector3{0.1f, 0.1f, 0.1f});
  grenade->AddComponent<SoldierGrenade>();
  motor->SetGrenadeTemplate(engine::TemplateRef{"grenade", grenade});
  motor->grenades = 1;
  input->ThrowGrenade();
  EXPECT_EQ(motor->grenadeState(), framework::GrenadeState::TakenOut);
  Frames(3);
  EXPECT_EQ(motor->grenadeState(), framework::GrenadeState::None);
  EXPECT_EQ(motor->grenades, 0) << "it was thrown";
}

}  // namespace
}  // namespace game
