#pragma once

#include <string>

#include "sdk/ads/AdFormat.h"
#include "sdk/ads/AdRequest.h"

namespace sdk {

// One load the app asked for, kept so that callers can check which unit and request it used.
struct AdLoadRecord {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  AdRequest request;

  bool operator==(const AdLoadRecord&) const = default;
};

}  // namespace sdk
