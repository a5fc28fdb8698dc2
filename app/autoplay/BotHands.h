#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// The bot's hands on the game's controls, the same ones a player's fingers reach: the interface's
// buttons by object path (pressed only while a player could press them: active, enabled and
// interactable), the touch buttons by name and the look zone's drag. Nothing else of the game is
// touched, so the bot can only do what a player can.
class BotHands {
 public:
  explicit BotHands(engine::World& world) : world_(world) {}

  // The button at `path` when a player could press it now; else null.
  engine::Button* Usable(std::string_view path) const;
  // Presses it when usable; false when not.
  bool Click(std::string_view path);
  // Presses the one usable button bound to `operation`; false when there is none.
  bool ClickBound(std::string_view operation);
  // Holds or lets go of the touch button `name`; a hold of a button that is not shown does nothing.
  void Hold(std::string_view name, bool held);
  // Drags the look zone by `pixels`; false when no look zone is shown.
  bool Drag(engine::Vector2 pixels);
  // While a full-screen ad is up: closes it once its countdown allows, as a player does, and
  // answers true (the ad covers everything else); false when no ad is up.
  bool SitThroughAd();
  // Look units per pixel of the shown look zone (0 when none is shown).
  float LookUnitsPerPixel() const;

 private:
  engine::World& world_;
};

}  // namespace app
