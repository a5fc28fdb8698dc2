#pragma once

#include <string>

#include "sdk/ads/AdFormat.h"

namespace sdk {

// A full-screen house ad while it is up: a countdown in real seconds, after which the player may
// close it (a rewarded ad earns its reward at that moment). The SDL layer draws it from these
// values; headless runs end it through MobileAds.
class HouseAdScreen {
 public:
  // A negative or non-finite countdown counts as none.
  HouseAdScreen(AdFormat format, std::string adUnitId, float countdownSeconds);

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  float secondsLeft() const { return secondsLeft_; }
  bool closable() const { return secondsLeft_ <= 0; }

  // Moves the countdown on by `realSeconds` (ignored unless positive and finite). True on the one
  // call at which the countdown reaches its end.
  bool Advance(float realSeconds);
  // Runs the countdown to its end; true if it had not ended yet.
  bool Finish();

 private:
  AdFormat format_;
  std::string adUnitId_;
  float secondsLeft_;
};

}  // namespace sdk
