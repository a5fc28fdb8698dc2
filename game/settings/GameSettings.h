#pragma once

#include "engine/core/WorldSubsystem.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/PlayerSettings.h"

namespace engine {
class TouchLookZone;
class World;
}  // namespace engine

namespace game {

// The player's settings as the game applies them: the music and effects volumes to the world's
// audio output (under the sound manager's own switches, which stay as they are), the look
// sensitivity and inversion to the look zones, camera shake to the explosions. A window run
// connects the desktop's keeper and key bindings; without them (headless runs, tests) the
// defaults live in memory and there are no bindings to edit.
class GameSettings : public engine::WorldSubsystem {
 public:
  static constexpr int kSmallestSide = 1;
  static constexpr int kLargestSide = 16384;

  explicit GameSettings(engine::World& world) : world_(world) {}

  // The settings read at start and where changes go; the two must outlive this world's use of
  // them, or be disconnected by connecting null.
  void Connect(const engine::PlayerSettings& values, engine::SettingsKeeper* keeper,
               engine::KeyBindingsEditor* bindings);
  const engine::PlayerSettings& values() const { return values_; }
  // Applies `changed` at once and hands it to the keeper. Refused with a log line, changing
  // nothing, when a volume or the sensitivity is not in 0..1 or a window side is out of range.
  void Change(const engine::PlayerSettings& changed);
  // Gives a look zone the player's sensitivity and inversion.
  void ApplyLook(engine::TouchLookZone& zone) const;
  engine::KeyBindingsEditor* bindings() const { return bindings_; }

 private:
  void Apply();

  engine::World& world_;
  engine::PlayerSettings values_;
  engine::SettingsKeeper* keeper_ = nullptr;
  engine::KeyBindingsEditor* bindings_ = nullptr;
};

}  // namespace game
