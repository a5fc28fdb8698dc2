/*
 * Keeps the medkit and grenade counts in the preference store and copies them to the text widgets.
 * Starting an instance registers it, then runs the first-start grant, which ends by refreshing the
 * widgets. The grant hangs on one stored flag shared by all instances, so only the first start
 * that reads it as 0 writes the counts.
 */
#include "game/mission/GetStats.h"

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

constexpr int kFirstStartConsumables = 10;

}  // namespace

void GetStats::Describe(engine::ComponentType::Builder& type) {
  type.Field<&GetStats::GetCurrentGrenades>("GetCurrentGrenades")
      .Field<&GetStats::GetCurrentMedKits>("GetCurrentMedKits")
      .Field<&GetStats::TextMedKitCount>("TextMedKitCount")
      .Field<&GetStats::GrenadesCount>("GrenadesCount")
      .Field<&GetStats::Player>("Player")
      .Operation<&GetStats::UpdateStats>("UpdateStats")
      .Operation<&GetStats::UpdateUi>("UpdateUi");
}

void GetStats::Start() {
  engine::RegisterSharedInstance(Instance, this);
  UpdateStats();
}

void GetStats::UpdateStats() {
  engine::PreferenceStore& prefs = world()->prefs();
  if (prefs.GetInt(keys::kFirstCountHealth) == 0) {
    // The flag goes first, so that an interrupted grant is never made twice.
    prefs.SetInt(keys::kFirstCountHealth, 1);
    // Both counts are overwritten, not added to, so each stands at 10 after the grant.
    prefs.SetInt(keys::kGernadesCountPlayer, kFirstStartConsumables);
    prefs.SetInt(keys::kHalthKitCount, kFirstStartConsumables);
  }
  UpdateUi();
}

void GetStats::UpdateUi() {
  engine::PreferenceStore& prefs = world()->prefs();
  // Each count needs both its switch and its widget.
  if (GetCurrentGrenades && GrenadesCount) GrenadesCount->SetText(std::to_string(prefs.GetInt(keys::kGernadesCountPlayer)));
  if (GetCurrentMedKits && TextMedKitCount) TextMedKitCount->SetText(std::to_string(prefs.GetInt(keys::kHalthKitCount)));
}

}  // namespace game
