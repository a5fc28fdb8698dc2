#pragma once

#include <chrono>
#include <optional>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdValue.h"
#include "sdk/ads/AdapterStatus.h"
#include "sdk/ads/Reward.h"

namespace sdk {

// How the house ads behave: how often a load fills, how long requests take, which failures to
// simulate and what shown ads pay and grant. Tests and scripts change them to reach every path.
struct AdsSettings {
  // The share of loads that get an ad, 0 to 1, drawn from the SDK's own seeded generator.
  float fillRate = 1;
  // Real time from a request (initialisation or load) to its answer on the worker thread. Long
  // enough by default that an answer arrives some frames later, as it would over a network.
  std::chrono::milliseconds loadDelay{500};
  // When set, every load fails with this error (whatever the fill rate).
  std::optional<LoadAdError> loadFailure;
  // When set, every show of a showable full-screen ad fails with this error, and so does
  // MobileAds::FailShownAd.
  std::optional<AdError> showFailure;
  // What a rewarded ad loaded from now on grants.
  Reward reward{"coins", 10};
  // Real seconds before a full-screen ad can be closed.
  float countdownSeconds = 5;
  // What each impression pays; micros must not be negative.
  AdValue impressionValue{"USD", 2500};
  // What initialisation reports.
  AdapterStatusMap adapters{{"HouseAds", {AdapterState::Ready, "Serves the app's own ads."}}};
};

}  // namespace sdk
