/*
 * Holds the player's settings and pushes them into the running world. Connect installs the
 * starting values and Change replaces them after a range check; both then call Apply, but only
 * Change passes the result to the keeper.
 */
#include "game/settings/GameSettings.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchLookZone.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"

namespace game {
namespace {

bool IsFraction(float value) { return value >= 0 && value <= 1; }

bool IsSide(int value) { return value >= GameSettings::kSmallestSide && value <= GameSettings::kLargestSide; }

}  // namespace

void GameSettings::Connect(const engine::PlayerSettings& values, engine::SettingsKeeper* keeper,
                           engine::KeyBindingsEditor* bindings) {
  keeper_ = keeper;
  bindings_ = bindings;
  values_ = values;
  Apply();
}

void GameSettings::Change(const engine::PlayerSettings& changed) {
  // Comparisons with NaN are false, so a value that is not a number fails these too.
  if (!IsFraction(changed.musicVolume) || !IsFraction(changed.effectsVolume) ||
      !IsFraction(changed.lookSensitivity) || !IsSide(changed.width) || !IsSide(changed.height)) {
    // One bad field refuses the whole change: a music volume of 1.2 leaves values_ as it was, even
    // if the other fields are in range.
    engine::log::Error("settings change refused: the volumes and the look sensitivity must be from 0 to 1 and the "
                       "window sides from " + std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide));
    return;
  }
  // Equal settings stop here, so nothing is applied or stored again.
  if (changed == values_) return;
  values_ = changed;
  Apply();
  if (keeper_) keeper_->Keep(values_);
}

void GameSettings::ApplyLook(engine::TouchLookZone& zone) const {
  zone.smoothing = values_.lookSensitivity;
  zone.invertVertical = values_.invertVertical;
}

void GameSettings::Apply() {
  world_.Subsystem<engine::AudioOutput>().SetPlayerVolumes(values_.musicVolume, values_.effectsVolume);
  for (const auto& root : world_.roots()) {
    // Updates at most one zone under each root. A zone added later keeps its own values until the
    // next Apply or a direct ApplyLook.
    if (auto* zone = root->GetComponentInChildren<engine::TouchLookZone>(true)) ApplyLook(*zone);
  }
}

}  // namespace game
