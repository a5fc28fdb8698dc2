/*
 * Loads the real main menu scene, takes the MainMenuManager found through its static instance, and
 * compares that menu's gun lists with each other index by index. Both gun categories go through
 * one loop as rows of a table; after it come the text and button handles, and finally the log,
 * which has to be empty.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/menu/MainMenuManager.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

using GunShopSceneTest = testing::GameContent;

// Every catalogue list of the shipped shop is as long as its names, every gun has its own model,
// and a better gun costs more, so that the shop cannot show one gun's model with another's price.
TEST_F(GunShopSceneTest, TheShippedCataloguesAreAlignedWithAModelPerGunAndRisingPrices) {
  ASSERT_TRUE(scenes.LoadScene("MainMenu"));
  world.Step(kFrame);
  world.Step(kFrame);
  MainMenuManager* menu = MainMenuManager::instanCE.get();
  ASSERT_NE(menu, nullptr);
  // The members are references into the menu's own vectors, so the rows are valid only while the
  // menu lives.
  struct Catalogue {
    const std::vector<std::string>& names;
    const std::vector<std::string>& descriptions;
    const std::vector<engine::Handle<engine::GameObject>>& models;
    const std::vector<int>& prices;
  };
  const Catalogue catalogues[] = {
      {menu->AssaultGunName, menu->AssaultGunDescription, menu->AssaultGuns, menu->assaultWeaponPrice},
      {menu->SniperGunName, menu->SniperGunDescription, menu->Snipergun, menu->sniperWeaponPrice}};
  EXPECT_EQ(menu->AssaultGunName.size(), menu->SniperGunName.size());
  for (const Catalogue& catalogue : catalogues) {
    // The size checks that guard later indexing are ASSERTs, because prices[0] and models[k] would
    // otherwise read past the end of a short list.
    ASSERT_EQ(catalogue.names.size(), 3u);
    EXPECT_EQ(catalogue.descriptions.size(), catalogue.names.size());
    ASSERT_EQ(catalogue.models.size(), catalogue.names.size());
    ASSERT_EQ(catalogue.prices.size(), catalogue.names.size());
    EXPECT_EQ(catalogue.prices[0], 0) << "the first gun comes with the soldier";
    for (std::size_t k = 0; k < catalogue.names.size(); ++k) {
      ASSERT_NE(catalogue.models[k].get(), nullptr) << catalogue.names[k];
      // Comparing with the earlier guns covers each pair once: k = 2 is held against 0 and 1.
      for (std::size_t other = 0; other < k; ++other) EXPECT_NE(catalogue.models[k], catalogue.models[other]);
      if (k > 0) {
        EXPECT_GT(catalogue.prices[k], catalogue.prices[k - 1]) << catalogue.names[k];
      }
    }
  }
  for (auto* handle : {&menu->AssaultGunNameText, &menu->SniperGunNameText}) EXPECT_NE(handle->get(), nullptr);
  EXPECT_NE(menu->WeaponPrice.get(), nullptr);
  EXPECT_NE(menu->SelectWeapon.get(), nullptr);
  EXPECT_NE(menu->OutOffCash.get(), nullptr);
  EXPECT_NE(menu->ChapterCompleted.get(), nullptr);
  // The streamed front() is evaluated only when the check fails, so there is a line to read by
  // then.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
