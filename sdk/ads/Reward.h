#pragma once

#include <string>

namespace sdk {

// What a rewarded ad grants once it has been watched to the end.
struct Reward {
  std::string type;
  double amount = 0;

  bool operator==(const Reward&) const = default;
};

}  // namespace sdk
