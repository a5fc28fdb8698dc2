#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/Reward.h"

namespace sdk {

// A full-screen ad that grants a reward when watched to the end of its countdown; closed earlier,
// it grants nothing. Loaded through MobileAds::LoadRewarded.
class RewardedAd : public FullScreenAd {
 public:
  // What this ad grants, fixed when it loaded.
  const Reward& reward() const { return reward_; }
  // `onEarned` hears of the reward on the frame thread, once, if it is earned.
  void Show(std::function<void(const Reward&)> onEarned);

 private:
  friend class MobileAds;
  RewardedAd(std::weak_ptr<MobileAds> sdk, std::string adUnitId, Reward reward)
      : FullScreenAd(std::move(sdk), AdFormat::Rewarded, std::move(adUnitId)),
        reward_(std::move(reward)) {}

  Reward reward_;
};

}  // namespace sdk
