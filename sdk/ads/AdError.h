#pragma once

#include <string>

namespace sdk {

// Why a load or a show did not happen. The codes below are the ones the SDK reports by itself;
// settings that simulate failures may carry any code.
struct AdError {
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNoFill = 3;
  static constexpr int kAdAlreadyUsed = 4;
  static constexpr int kAnotherAdShowing = 5;
  static constexpr int kDisplayFailed = 6;

  int code = kInternalError;
  std::string message;

  bool operator==(const AdError&) const = default;
};

// A load reports the same code and message as a show.
using LoadAdError = AdError;

}  // namespace sdk
