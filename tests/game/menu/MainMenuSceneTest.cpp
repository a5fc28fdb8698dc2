/*
 * Loads the real MainMenu scene from the game content and checks that the controller's references
 * are filled in and that no button is bound to the coin grant. The scene is stepped until its
 * controller has registered itself, then the object tree is walked from the roots to gather the
 * buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menu/MainMenuManager.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

using MainMenuSceneTest = testing::GameContent;

// Walks depth first and never asks whether an object is active, so buttons on closed panels are
// found too. The pointers are borrowed from the world.
void CollectButtons(const engine::GameObject& object, std::vector<const engine::Button*>& buttons) {
  if (const auto* button = object.GetComponent<engine::Button>()) buttons.push_back(button);
  for (const std::shared_ptr<engine::GameObject>& child : object.children()) CollectButtons(*child, buttons);
}

TEST_F(MainMenuSceneTest, TheShippedMenuSetsEveryPanelAndGrantsNoFreeCoins) {
  ASSERT_TRUE(scenes.LoadScene("MainMenu"));
  // The scene arrives at the end of the first frame and starts in the second.
  world.Step(kFrame);
  world.Step(kFrame);
  MainMenuManager* menu = MainMenuManager::instanCE.get();
  ASSERT_NE(menu, nullptr);
  for (const auto& panel : {menu->PrivacyPanel, menu->UserProfilePannel, menu->EnterNameToContinue, menu->PlayerMode,
                            menu->LockedText, menu->Camera, menu->LoadingScreen, menu->LowPower}) {
    EXPECT_NE(panel.get(), nullptr);
  }
  EXPECT_NE(menu->UserName.get(), nullptr);
  EXPECT_NE(menu->EndlessMode.get(), nullptr);
  EXPECT_EQ(menu->LevelProgress.size(), menu->ProgressFill.size());

  std::vector<const engine::Button*> buttons;
  for (const std::shared_ptr<engine::GameObject>& root : world.roots()) CollectButtons(*root, buttons);
  // Guards the loop below, which would pass without checking anything if the walk found no
  // buttons.
  ASSERT_GT(buttons.size(), 10u);
  for (const engine::Button* button : buttons) {
    for (const auto& binding : button->bindings()) {
      // Bindings name their operation as text, so the grant is searched for by that name.
      EXPECT_NE(binding.operation, "AddCoins") << button->gameObject().name();
    }
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
