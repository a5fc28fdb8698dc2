/*
 * Checks that one frame brings the low-health warning and the medkit and grenade buttons into line
 * with the player's health and the stored counts, and that an enemy's health leaves such a button
 * alone. Health and counts are written first and a frame stepped after, because the checks read
 * what that frame sets.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progress/Keys.h"
#include "tests/game/player/SoldierWorld.h"

namespace game {
namespace {

using testing::SoldierWorld;

struct WarningCase {
  float health;
  int medkits;
  int grenades;
  bool warning;
};

TEST(SoldierHealthTest, AtThreeHundredOrLessThePlayerIsWarnedAndTheButtonsFollowTheStoredCounts) {
  // 300 still warns and 300.5 does not, so the limit is inclusive. The counts vary apart from the
  // health, so a button that merely followed the warning would fail.
  const WarningCase cases[] = {
      {300, 2, 0, true},
      {300.5f, 0, 3, false},
      {12, 0, 0, true},
      {1000, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.health);
    SoldierWorld scene;
    SoldierHealth* health = scene.playerHealth;
    engine::GameObject* medkitButton = scene.world.CreateObject("MedkitButton");
    health->AddHealth = medkitButton->AddComponent<engine::Button>();
    engine::Image* image = medkitButton->AddComponent<engine::Image>();
    image->SetColor({1, 0.3f, 0.3f, 0.5f});
    engine::Animator* pulse = medkitButton->AddComponent<engine::Animator>();
    // Everything the warning switches starts in the opposite state, so a frame that did nothing
    // would fail.
    pulse->SetEnabled(!c.warning);
    health->Grenade = scene.world.CreateObject("GrenadeButton")->AddComponent<engine::Button>();
    health->lowHealthText = scene.world.CreateObject("LowHealthText");
    health->HelathIndi = scene.world.CreateObject("LowHealthIndicator");
    health->lowHealthText->SetActive(!c.warning);
    health->HelathIndi->SetActive(!c.warning);
    scene.world.prefs().SetInt(keys::kHalthKitCount, c.medkits);
    scene.world.prefs().SetInt(keys::kGernadesCountPlayer, c.grenades);
    health->SetHealth(c.health);
    scene.Frames(1);
    EXPECT_EQ(health->lowHealthText->activeSelf(), c.warning);
    EXPECT_EQ(health->HelathIndi->activeSelf(), c.warning);
    EXPECT_EQ(pulse->enabled(), c.warning) << "the medkit button pulses";
    // The tint set above must be back to white, since stopping a pulse could leave its last colour
    // on the button.
    if (!c.warning) {
      EXPECT_EQ(image->color(), engine::Color::White());
    }
    EXPECT_EQ(health->AddHealth->interactable(), c.medkits > 0);
    EXPECT_EQ(health->Grenade->interactable(), c.grenades > 0);
  }
}

TEST(SoldierHealthTest, AnEnemysHealthLeavesThePlayersButtonsAlone) {
  SoldierWorld scene;
  engine::Button* button = scene.world.CreateObject("MedkitButton")->AddComponent<engine::Button>();
  scene.enemyHealth->AddHealth = button;
  // Well under the 300 that would warn the player.
  scene.enemyHealth->SetHealth(10);
  scene.Frames(1);
  EXPECT_TRUE(button->interactable()) << "no medkits stored, but this health is not the player's";
}

}  // namespace
}  // namespace game
