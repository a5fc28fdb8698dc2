#pragma once

namespace sdk {

// The kinds of ad the SDK serves.
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

}  // namespace sdk
