#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// A frame-time readout: the real frame time smoothed over about ten frames, written as
// "16.7 ms (60 fps)".
class FPSDisplay : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);
  // The readout for a smoothed frame time of `seconds`; a time of 0 (no frame measured yet) has
  // no rate and reads "0.0 ms (0 fps)".
  static std::string Format(float seconds);

  engine::Handle<engine::Text> FPSText;

  void Update() override;

 private:
  float deltaTime = 0;
};

}  // namespace game
