#pragma once

namespace sdk {

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  // The standard phone banner.
  static constexpr AdSize Banner() { return {320, 50}; }

  bool operator==(const AdSize&) const = default;
};

}  // namespace sdk
