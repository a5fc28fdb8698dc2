/*
 * Binds the app's callback to a copy of the reward, for Present to run when the countdown ends.
 */
#include "sdk/ads/RewardedAd.h"

#include <utility>

namespace sdk {

void RewardedAd::Show(std::function<void(const Reward&)> onEarned) {
  Present([onEarned = std::move(onEarned), reward = reward_] {
    if (onEarned) onEarned(reward);
  });
}

}  // namespace sdk
