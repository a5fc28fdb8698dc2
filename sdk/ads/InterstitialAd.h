#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sdk/ads/FullScreenAd.h"

namespace sdk {

// A full-screen ad shown between screens. Loaded through MobileAds::LoadInterstitial.
class InterstitialAd : public FullScreenAd {
 public:
  void Show() { Present(nullptr); }

 private:
  friend class MobileAds;
  InterstitialAd(std::weak_ptr<MobileAds> sdk, std::string adUnitId)
      : FullScreenAd(std::move(sdk), AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace sdk
