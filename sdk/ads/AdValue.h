#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// What one impression earned, reported with each paid event. Micros avoid rounding: 1 unit of the
// currency is 1000000 micros.
struct AdValue {
  std::string currencyCode;
  std::int64_t valueMicros = 0;

  bool operator==(const AdValue&) const = default;
};

}  // namespace sdk
