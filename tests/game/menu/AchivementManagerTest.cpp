/*
 * Opens the achievements panel from its template over a prepared preference store and checks both
 * sides of an unlock: the stored flag and the button that becomes pressable. Stored values have to
 * be written before the panel opens, because it reads them as it starts. The last test goes
 * through the game manager and the main menu as well, where a reward must be paid a single time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menu/AchivementManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

// The game's achievements panel, made from its template, with whatever is stored beforehand.
class AchivementManagerTest : public testing::GameContent {
 protected:
  // Steps one frame so that the panel has started and applied the stored unlocks before the caller
  // looks at it.
  AchivementManager& OpenPanel() {
    const auto made = content.Template("achievements_panel");
    EXPECT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
    panel = world.Instantiate(*made);
    world.Step(kFrame);
    return *panel->GetComponent<AchivementManager>();
  }

  // Takes 0 to 3, the buttons the panel has; the lookup is used unchecked.
  bool Interactable(int i) {
    return world.Find("AchievementsPanel/Button" + std::to_string(i))->GetComponent<engine::Button>()->interactable();
  }

  engine::PreferenceStore& prefs = world.prefs();
  engine::GameObject* panel = nullptr;
};

TEST_F(AchivementManagerTest, StoredUnlocksEnableTheirButtonsAndAnEmptyStoreLeavesThemAsTheSceneSetThem) {
  prefs.SetInt(keys::UnlockedAchivement(2), 1);
  AchivementManager& manager = OpenPanel();
  // The opened panel registers itself as the shared instance.
  EXPECT_EQ(AchivementManager::INStanCEE.get(), &manager);
  ASSERT_EQ(manager.AchivementsStrings.size(), 4u);
  EXPECT_FALSE(Interactable(0));
  EXPECT_FALSE(Interactable(1));
  EXPECT_TRUE(Interactable(2));
  EXPECT_FALSE(Interactable(3));
}

TEST_F(AchivementManagerTest, UnlockingByIdentifierStoresTheUnlockAndEnablesOnlyThatButton) {
  AchivementManager& manager = OpenPanel();
  manager.unlockAchivement("headhunter");  // the comparison is case-sensitive
  manager.unlockAchivement("NoSuchAchievement");
  EXPECT_EQ(prefs.GetInt(keys::UnlockedAchivement(1)), 0);
  manager.unlockAchivement("HeadHunter");
  manager.unlockAchivement("HeadHunter");
  EXPECT_EQ(prefs.GetInt(keys::UnlockedAchivement(1)), 1);
  for (int i : {0, 2, 3}) EXPECT_EQ(prefs.GetInt(keys::UnlockedAchivement(i)), 0) << i;
  EXPECT_TRUE(Interactable(1));
  EXPECT_FALSE(Interactable(0));
}

TEST_F(AchivementManagerTest, EveryEntryWithTheIdentifierIsUnlockedAndAMissingButtonIsReportedNotRead) {
  AchivementManager& manager = OpenPanel();
  // Five entries over four buttons: the name matches at 0, 2, 3 and 4. Entry 4 is still stored as
  // unlocked, and its missing button only gives a log line.
  manager.AchivementsStrings = {"Twice", "Other", "Twice", "Twice", "Twice"};
  manager.unlockAchivement("Twice");
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(prefs.GetInt(keys::UnlockedAchivement(i)), 1) << i;
  EXPECT_TRUE(Interactable(0));
  EXPECT_FALSE(Interactable(1));
  EXPECT_TRUE(Interactable(3));
  EXPECT_TRUE(log.Contains("AchivementManager: achievement 4 has no button"));
}

TEST_F(AchivementManagerTest, TheFiveKillsRewardPaysEnergyAndCoinsOnlyOnceAndTheMenuShowsTheCoins) {
  prefs.SetInt(keys::kPower, 9);
  prefs.SetInt(keys::kCoins, 50);
  MainMenuManager* menu = world.CreateObject("Menu")->AddComponent<MainMenuManager>();
  engine::Text* coinsText = world.CreateObject("Coins")->AddComponent<engine::Text>();
  menu->CoinsText = {coinsText};
  AchivementManager& manager = OpenPanel();
  // Read after opening, so that the checks measure what the reward adds and not what start-up made
  // of the stored 9 and 50.
  const int powerAtOpen = prefs.GetInt(keys::kPower);
  const int coinsAtOpen = GameManager::Instance().GetCoins();
  // Three presses must add 2 power and 1000 coins in total, with the paid flag stopping the second
  // and third.
  for (int press = 0; press < 3; ++press) manager.FiveEnemiesKilled();
  EXPECT_EQ(prefs.GetInt(keys::kPower), powerAtOpen + 2);
  EXPECT_EQ(GameManager::Instance().GetCoins(), coinsAtOpen + 1000);
  EXPECT_EQ(prefs.GetInt(keys::kFiveEnemiesKilledPaid), 1);
  EXPECT_EQ(coinsText->text(), std::to_string(coinsAtOpen + 1000));
}

}  // namespace
}  // namespace game
