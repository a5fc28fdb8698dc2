#pragma once

#include <memory>
#include <string>
#include <utility>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdPosition.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdValue.h"

namespace sdk {

class MobileAds;

// A banner anchored at one position of the screen. Made by MobileAds::CreateBanner; it is visible
// from creation (the SDL layer draws it once an ad has loaded) until hidden. Each load that
// fills is one impression and pays.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool visible() const { return visible_; }
  // An ad has loaded into the banner.
  bool loaded() const { return loaded_; }
  bool released() const { return released_; }

  AdEvent<>& loadedEvent() { return loadedEvent_; }
  // Banners have no empty answer: a load that finds no ad fails with AdError::kNoFill.
  AdEvent<const LoadAdError&>& loadFailed() { return loadFailed_; }
  AdEvent<const AdValue&>& paid() { return paid_; }

  // Each call refuses a released banner with a log line.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // The banner leaves the screen and reports nothing from now on.
  void Destroy();

 private:
  friend class MobileAds;
  BannerView(std::weak_ptr<MobileAds> sdk, std::string adUnitId, AdSize size, AdPosition position)
      : sdk_(std::move(sdk)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  bool RefusedAsReleased(const char* operation) const;

  std::weak_ptr<MobileAds> sdk_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;
  bool loaded_ = false;
  bool released_ = false;
  AdEvent<> loadedEvent_;
  AdEvent<const LoadAdError&> loadFailed_;
  AdEvent<const AdValue&> paid_;
};

}  // namespace sdk
