#pragma once

#include <functional>
#include <map>
#include <string>

namespace sdk {

enum class AdapterState { NotReady, Ready };

// How one ad source (the house ads, a mediated network) came out of initialisation.
struct AdapterStatus {
  AdapterState state = AdapterState::NotReady;
  std::string description;

  bool operator==(const AdapterStatus&) const = default;
};

// Adapter name to its status, as initialisation reports it.
using AdapterStatusMap = std::map<std::string, AdapterStatus, std::less<>>;

}  // namespace sdk
