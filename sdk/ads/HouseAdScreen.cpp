/*
 * Counts a shown ad down to zero, where it becomes closable; a single true result marks the end,
 * whichever method reaches it.
 */
#include "sdk/ads/HouseAdScreen.h"

#include <cmath>
#include <utility>

namespace sdk {

HouseAdScreen::HouseAdScreen(AdFormat format, std::string adUnitId, float countdownSeconds)
    : format_(format),
      adUnitId_(std::move(adUnitId)),
      secondsLeft_(std::isfinite(countdownSeconds) && countdownSeconds > 0 ? countdownSeconds : 0) {}

bool HouseAdScreen::Advance(float realSeconds) {
  if (closable() || !std::isfinite(realSeconds) || realSeconds <= 0) return false;
  secondsLeft_ -= realSeconds;
  // With 0.5 left, a step of 0.6 gives -0.1, which is set to 0.
  if (secondsLeft_ > 0) return false;
  secondsLeft_ = 0;
  return true;
}

bool HouseAdScreen::Finish() {
  if (closable()) return false;
  secondsLeft_ = 0;
  return true;
}

}  // namespace sdk
