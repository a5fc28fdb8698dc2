#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// With captions on in the settings, a line on screen names the sounds a player should know of
// ("grenade!", "sniper shot") for kSeconds of real time after the last of them; a paused game
// still shows it.
class SoundCaptions : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  static constexpr double kSeconds = 2;

  // The caption of a clip, or empty for a sound that goes without.
  static std::string_view CaptionFor(std::string_view clip);

  engine::Handle<engine::Text> Caption;

  void LateUpdate() override;

 private:
  // The world's played sounds already looked at; the list is cleared once the speakers had them.
  std::size_t seen_ = 0;
  double shownUntil_ = -1;
};

}  // namespace game
