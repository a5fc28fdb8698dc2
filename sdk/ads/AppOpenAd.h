#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/ScreenOrientation.h"

namespace sdk {

// A full-screen ad shown when the app comes back to the foreground. It does not expire by itself:
// the app decides how long a loaded one stays worth showing. Loaded through
// MobileAds::LoadAppOpen.
class AppOpenAd : public FullScreenAd {
 public:
  // The layout the ad was loaded for, which the SDL layer draws it in.
  ScreenOrientation orientation() const { return orientation_; }
  void Show() { Present(nullptr); }

 private:
  friend class MobileAds;
  AppOpenAd(std::weak_ptr<MobileAds> sdk, std::string adUnitId, ScreenOrientation orientation)
      : FullScreenAd(std::move(sdk), AdFormat::AppOpen, std::move(adUnitId)),
        orientation_(orientation) {}

  ScreenOrientation orientation_;
};

}  // namespace sdk
