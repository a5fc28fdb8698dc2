#pragma once

#include <string_view>

namespace sdk {

// Whether the app is on screen.
enum class AppState { Background, Foreground };

constexpr std::string_view AppStateName(AppState state) {
  return state == AppState::Background ? "Background" : "Foreground";
}

}  // namespace sdk
