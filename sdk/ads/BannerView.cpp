/*
 * Passes banner loads on to the SDK object, while showing, hiding and destroying only set flags.
 * Destroy is final: nothing here clears released_, and the other calls check it first.
 */
#include "sdk/ads/BannerView.h"

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"

namespace sdk {

bool BannerView::RefusedAsReleased(const char* operation) const {
  if (!released_) return false;
  engine::log::Error(std::string("ads: ") + operation + " refused: the banner for \"" + adUnitId_ +
                     "\" was released");
  return true;
}

void BannerView::LoadAd(const AdRequest& request) {
  if (RefusedAsReleased("banner load")) return;
  // The banner does not own the SDK; the lock keeps it alive for the length of this call.
  auto sdk = sdk_.lock();
  if (!sdk) {
    engine::log::Error("ads: banner load refused: the SDK that made the banner for \"" + adUnitId_ +
                       "\" no longer exists");
    return;
  }
  // Hands over a weak reference to the banner, which by itself does not keep it alive.
  sdk->LoadBanner(weak_from_this(), adUnitId_, request);
}

void BannerView::Show() {
  if (RefusedAsReleased("banner show")) return;
  visible_ = true;
}

void BannerView::Hide() {
  if (RefusedAsReleased("banner hide")) return;
  visible_ = false;
}

void BannerView::Destroy() {
  released_ = true;
  visible_ = false;
}

}  // namespace sdk
