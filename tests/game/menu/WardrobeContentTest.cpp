/*
 * Checks the shipped main menu's wardrobe data against the soldier that wears it. The fixture
 * loads the real scene and takes the menu and the soldier from their static instances. One test
 * compares the lengths of the parallel lists, which are joined by index, and the other buys the
 * outfits in turn and reads back the texture drawn on the body parts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/ShapeRenderer.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/UpdateCharacter.h"
#include "tests/game/scenes/GameContent.h"

namespace game {
namespace {

// The soldier's parts that wear the outfit; the same names dress the mission's soldier.
constexpr const char* kOutfitParts[] = {"Hips",     "Torso",  "Helmet", "UpperArmL", "UpperArmR", "ForearmL",
                                        "ForearmR", "ThighL", "ThighR", "ShinL",     "ShinR"};

class WardrobeContentTest : public testing::GameContent {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scenes.LoadScene("MainMenu"));
    // The instances are read after two frames of the loaded scene. A failed assertion here skips
    // the test body, which would otherwise use null pointers.
    world.Step(kFrame);
    world.Step(kFrame);
    menu = MainMenuManager::instanCE.get();
    soldier = UpdateCharacter::INStanc.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(soldier, nullptr);
  }

  std::string Look(const char* part) const {
    // A missing part returns a text with its name, so the comparison fails readably instead of
    // dereferencing null.
    const engine::GameObject* object = soldier->gameObject().FindChild(part);
    return object ? object->GetComponent<engine::ShapeRenderer>()->drawnTexture() : std::string("missing ") + part;
  }

  MainMenuManager* menu = nullptr;
  UpdateCharacter* soldier = nullptr;
};

TEST_F(WardrobeContentTest, TheCataloguesAndTheSoldierAreAligned) {
  // The glasses tiles set the length that the other lists must match.
  const std::size_t items = menu->Glasses.size();
  EXPECT_GE(items, 3u);
  EXPECT_EQ(menu->OutFit.size(), items);
  for (const std::size_t size :
       {menu->GlassesName.size(), menu->GlassesDescription.size(), menu->GlassesSprites.size(),
        menu->GlassesPrice.size(), menu->OutFitName.size(), menu->OutFitDescription.size(), menu->OutfitSprites.size(),
        menu->OutFitPrice.size(), soldier->Glasses.size(), soldier->PlayerDress.size()}) {
    EXPECT_EQ(size, items);
  }
  // A set drops duplicates, so it is as long as the catalogue when no two textures are equal.
  EXPECT_EQ(std::set<std::string>(soldier->PlayerDress.begin(), soldier->PlayerDress.end()).size(), items)
      << "every outfit looks different";
  for (const auto& tile : menu->Glasses) EXPECT_GE(tile->childCount(), 2u);
  for (const auto& tile : menu->OutFit) EXPECT_GE(tile->childCount(), 2u);
}

TEST_F(WardrobeContentTest, EachBoughtOutfitDressesEveryPartOfTheSoldier) {
  // Set once for the whole loop, so it has to cover the purchases together.
  world.prefs().SetInt("Coins", 1000000);
  menu->UpdateInventory();
  for (int outfit = 0; outfit < static_cast<int>(menu->OutFit.size()); ++outfit) {
    menu->ChangeOutFit(outfit);
    menu->PurchaseOutFit();
    // PlayerDress is indexed by a position in OutFit, which relies on the equal lengths checked
    // above.
    for (const char* part : kOutfitParts) EXPECT_EQ(Look(part), soldier->PlayerDress[outfit]) << part;
  }
  EXPECT_EQ(Look("Head"), "") << "the face is no outfit";
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
