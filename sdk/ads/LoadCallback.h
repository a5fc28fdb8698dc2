#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "sdk/ads/AdError.h"

namespace sdk {

// How a full-screen load ends, on the frame thread: an error, or no error and no ad (nothing to
// fill the slot with), or an ad ready to show.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const std::optional<LoadAdError>& error)>;

}  // namespace sdk
