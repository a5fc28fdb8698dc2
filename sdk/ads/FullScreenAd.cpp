/*
 * Passes show and release requests from an ad to its SDK through a weak reference locked for each
 * call, so an ad that outlives its SDK logs an error.
 */
#include "sdk/ads/FullScreenAd.h"

#include <utility>

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"

namespace sdk {

FullScreenAd::FullScreenAd(std::weak_ptr<MobileAds> sdk, AdFormat format, std::string adUnitId)
    : sdk_(std::move(sdk)), format_(format), adUnitId_(std::move(adUnitId)) {}

bool FullScreenAd::CanShowAd() const { return state_ == State::Ready && !sdk_.expired(); }

void FullScreenAd::Destroy() {
  if (released()) return;
  // Set even when the ad is not on screen: reports already queued for it check this state on
  // delivery and are then skipped.
  state_ = State::Released;
  if (auto sdk = sdk_.lock()) sdk->TakeOffScreen(*this);
}

void FullScreenAd::Present(std::function<void()> onCountdownEnd) {
  if (released()) {
    engine::log::Error("ads: show refused: the ad for \"" + adUnitId_ + "\" was released");
    return;
  }
  auto sdk = sdk_.lock();
  if (!sdk) {
    engine::log::Error("ads: show refused: the SDK that loaded the ad for \"" + adUnitId_ +
                       "\" no longer exists");
    return;
  }
  sdk->Present(shared_from_this(), std::move(onCountdownEnd));
}

}  // namespace sdk
