#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

// The achievements panel: one button per achievement, made interactable once its achievement is
// unlocked (stored as "UnlockedAchivement" + index), and the five-kills reward.
class AchivementManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  static constexpr int kRewardPower = 2;
  static constexpr int kRewardCoins = 1000;

  // The shared achievements panel of the current scene.
  static inline engine::Handle<AchivementManager> INStanCEE;
  // One identifier per achievement; index-aligned with `buttonAchive`.
  std::vector<std::string> AchivementsStrings;
  std::vector<engine::Handle<engine::Button>> buttonAchive;

  // Unlocks every achievement named `AchivementId` (exact match), then refreshes the buttons.
  void unlockAchivement(const std::string& AchivementId);
  // Pays 2 energy and 1000 coins, once: a second press finds the claim stored and pays nothing.
  void FiveEnemiesKilled();

  void Start() override;

 private:
  void RefreshButtons();
};

}  // namespace game
