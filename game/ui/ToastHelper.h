#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace game {

// A short notice for the player. The desktop build has no Android toast: the message goes to the
// log and shows as a toast object ("Toast") at the bottom of the screen that removes itself after
// the platform's toast durations, 3.5 seconds when `longDuration` is set and 2 otherwise.
class ToastHelper {
 public:
  static constexpr float kLongSeconds = 3.5f;
  static constexpr float kShortSeconds = 2.0f;
  static constexpr std::string_view kObjectName = "Toast";
  static constexpr int kFontSize = 22;

  static void ShowToast(engine::World& world, std::string_view message, bool longDuration);
};

}  // namespace game
