/*
 * Keeps the stored energy, its cap and its display in step. Start makes the one-time grant and
 * draws; Update then works in the menu scene in a fixed order: redraw, cap, refill clock, refill.
 * The preference store holds the one copy of the energy, so each redraw reads it again and picks
 * up changes made elsewhere, such as ad rewards.
 */
#include "game/progress/PowerManager.h"

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

constexpr int kFullEnergy = 10;
constexpr std::string_view kMenuScene = "MainMenu";

}  // namespace

void PowerManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&PowerManager::Power>("Power")
      .Field<&PowerManager::DelayAmount>("DelayAmount")
      .Field<&PowerManager::PowerImage>("PowerImage")
      .Field<&PowerManager::PowerText>("PowerText");
}

void PowerManager::Start() {
  engine::PreferenceStore& prefs = world()->prefs();
  if (prefs.GetInt(keys::kPowerNew) == 0) {
    // The flag goes first, so that an interrupted grant is never made twice.
    prefs.SetInt(keys::kPowerNew, 1);
    prefs.SetInt(keys::kPower, kFullEnergy);
  }
  if (PowerText.size() < PowerImage.size()) {
    engine::log::Error("PowerManager on \"" + gameObject().name() + "\": " + std::to_string(PowerImage.size()) +
                       " energy gauges but only " + std::to_string(PowerText.size()) +
                       " energy texts; the gauges without a text show no text");
  }
  RefreshGauges();
}

void PowerManager::Update() {
  if (world()->activeSceneName() != kMenuScene) return;
  // Drawn before the cap below, so a stored 12 reads "12/10" at this point and "10/10" from the
  // next redraw.
  RefreshGauges();
  engine::PreferenceStore& prefs = world()->prefs();
  // Rewards add energy without a cap; the menu is where it comes back to 10.
  if (prefs.GetInt(keys::kPower) >= kFullEnergy) prefs.SetInt(keys::kPower, kFullEnergy);
  GameManager& progress = GameManager::Instance();
  if (prefs.GetInt(keys::kPower) < kFullEnergy) progress.checkTimeSpan();
  // Tested whether or not the clock ran this frame, so a refill flagged earlier still counts.
  // Clearing the flag makes it apply once.
  if (progress.RefilPower) {
    progress.RefilPower = false;
    prefs.SetInt(keys::kPower, kFullEnergy);
    RefreshGauges();
  }
}

void PowerManager::RefreshGauges() {
  const int energy = world()->prefs().GetInt(keys::kPower);
  for (std::size_t i = 0; i < PowerImage.size(); ++i) {
    if (engine::Slider* gauge = PowerImage[i].get()) gauge->SetValueWithoutNotify(static_cast<float>(energy));
    // Skips the text alone: the remaining gauges still get their values.
    if (i >= PowerText.size()) continue;
    if (engine::Text* text = PowerText[i].get()) text->SetText(std::to_string(energy) + "/" + std::to_string(kFullEnergy));
  }
}

}  // namespace game
