/*
 * Checks that displays show the stored grenade and medkit counts and that the starting stock is
 * granted once. A test adds displays to a bare world, steps one frame so that they start, then
 * compares the stored values with the texts. The displays of a test share one preference store and
 * the static Instance, so what the first one stores decides what a later one shows.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/mission/GetStats.h"
#include "game/progress/Keys.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;

// Two stats displays, as a screen has them: one for the grenades and one for the medkits, each
// with both texts so that a count shown by the wrong one would be seen.
class GetStatsTest : public ::testing::Test {
 protected:
  GetStats* AddStats(const char* name, bool grenades, bool medKits) {
    engine::GameObject* object = world.CreateObject(name);
    auto* stats = object->AddComponent<GetStats>();
    stats->GetCurrentGrenades = grenades;
    stats->GetCurrentMedKits = medKits;
    stats->GrenadesCount = AddText(object, "Grenades");
    stats->TextMedKitCount = AddText(object, "MedKits");
    return stats;
  }
  engine::Text* AddText(engine::GameObject* parent, const char* name) {
    auto* text = world.CreateObject(name, parent)->AddComponent<engine::Text>();
    // The dash marks a text nobody has written to, which a shown count of 0 would not do.
    text->SetText("-");
    return text;
  }
  engine::PreferenceStore& prefs() { return world.prefs(); }

  engine::LogCapture log;
  engine::World world;
  testing::FreshGameManager fresh{world};
};

TEST_F(GetStatsTest, TheFirstStartGrantsTenOfEachOnceAndEachDisplayShowsItsOwnCount) {
  GetStats* grenades = AddStats("GrenadeStats", true, false);
  GetStats* medKits = AddStats("MedKitStats", false, true);
  world.Step(kFrame);
  EXPECT_EQ(prefs().GetInt(keys::kFirstCountHealth), 1);
  EXPECT_EQ(prefs().GetInt(keys::kGernadesCountPlayer), 10);
  EXPECT_EQ(prefs().GetInt(keys::kHalthKitCount), 10);
  EXPECT_EQ(grenades->GrenadesCount->text(), "10");
  EXPECT_EQ(grenades->TextMedKitCount->text(), "-");
  EXPECT_EQ(medKits->TextMedKitCount->text(), "10");
  EXPECT_EQ(medKits->GrenadesCount->text(), "-");
  EXPECT_EQ(GetStats::Instance.get(), grenades) << "the first to start keeps the place";

  // Neither value is 10, so a second grant would be seen. The 0 also shows that running out of
  // medkits does not bring the grant back.
  prefs().SetInt(keys::kGernadesCountPlayer, 3);
  prefs().SetInt(keys::kHalthKitCount, 0);
  GetStats* later = AddStats("LaterStats", true, true);
  world.Step(kFrame);
  EXPECT_EQ(prefs().GetInt(keys::kGernadesCountPlayer), 3) << "granted once per installation";
  EXPECT_EQ(later->GrenadesCount->text(), "3");
  EXPECT_EQ(later->TextMedKitCount->text(), "0");
  EXPECT_EQ(GetStats::Instance.get(), grenades);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GetStatsTest, UpdateUiShowsTheCountsWithoutGranting) {
  GetStats* stats = AddStats("Stats", true, true);
  world.Step(kFrame);
  // With the flag back at 0, a grant would be due if UpdateUi looked for one. The flag staying 0
  // and the medkits staying 2 show that it only reads.
  prefs().SetInt(keys::kFirstCountHealth, 0);
  prefs().SetInt(keys::kGernadesCountPlayer, 9);
  prefs().SetInt(keys::kHalthKitCount, 2);
  stats->UpdateUi();
  EXPECT_EQ(stats->GrenadesCount->text(), "9");
  EXPECT_EQ(stats->TextMedKitCount->text(), "2");
  EXPECT_EQ(prefs().GetInt(keys::kFirstCountHealth), 0);
  EXPECT_EQ(prefs().GetInt(keys::kHalthKitCount), 2);
}

}  // namespace
}  // namespace game
