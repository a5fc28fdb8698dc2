#pragma once

#include <string_view>

namespace sdk {

// Ad-unit identifiers reserved for development builds, one per format. They serve the same house
// ads as any other identifier, so a debug build exercises the real paths.
struct TestAdUnits {
  static constexpr std::string_view kBanner = "redoubt-test-banner";
  static constexpr std::string_view kInterstitial = "redoubt-test-interstitial";
  static constexpr std::string_view kRewarded = "redoubt-test-rewarded";
  static constexpr std::string_view kAppOpen = "redoubt-test-app-open";
};

}  // namespace sdk
