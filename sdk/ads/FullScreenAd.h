#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdValue.h"
#include "sdk/ads/Reward.h"

namespace sdk {

class MobileAds;

// What interstitial, rewarded and app-open ads share: their events, whether they can be shown,
// and release. An ad is shown at most once; every event reaches its handlers on the frame thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }

  // The ad is on screen.
  AdEvent<>& opened() { return opened_; }
  // The player (or a script) closed it.
  AdEvent<>& closed() { return closed_; }
  // A show did not happen or broke off.
  AdEvent<const AdError&>& failedToShow() { return failedToShow_; }
  // An impression earned money.
  AdEvent<const AdValue&>& paid() { return paid_; }

  // True until the ad is shown or released, while the SDK that loaded it exists.
  bool CanShowAd() const;
  // The ad cannot be shown any more, leaves the screen without a report if it is up, and reports
  // nothing from now on.
  void Destroy();
  bool released() const { return state_ == State::Released; }

 protected:
  FullScreenAd(std::weak_ptr<MobileAds> sdk, AdFormat format, std::string adUnitId);
  // Puts the ad on screen, or reports failedToShow when that cannot be. `onCountdownEnd` runs, as
  // a report, once the player has watched to the end.
  void Present(std::function<void()> onCountdownEnd);

 private:
  friend class MobileAds;
  enum class State { Ready, Used, Released };

  std::weak_ptr<MobileAds> sdk_;
  AdFormat format_;
  std::string adUnitId_;
  State state_ = State::Ready;
  AdEvent<> opened_;
  AdEvent<> closed_;
  AdEvent<const AdError&> failedToShow_;
  AdEvent<const AdValue&> paid_;
};

}  // namespace sdk
