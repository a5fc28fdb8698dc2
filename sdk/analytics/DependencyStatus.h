#pragma once

#include <string_view>

namespace sdk {

// What the analytics SDK found when it checked the device's services it depends on.
enum class DependencyStatus {
  Available,
  Missing,
  UpdateRequired,
  Updating,
  Disabled,
  Invalid,
  PermissionDenied,
  Unknown,
};

constexpr std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::UpdateRequired: return "UpdateRequired";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Invalid: return "Invalid";
    case DependencyStatus::PermissionDenied: return "PermissionDenied";
    case DependencyStatus::Unknown: return "Unknown";
  }
  return "Unknown";
}

}  // namespace sdk
