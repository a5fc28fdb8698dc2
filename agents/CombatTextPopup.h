#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace agents {

// The moving part of one floating combat number: it rises while its Text (on the same object)
// fades out, then deactivates its object, which hands it back to the pool it came from.
class CombatTextPopup : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Units per second, upwards in the world.
  float riseSpeed = 1.5f;
  // Seconds from Show until the text is gone.
  float lifetime = 0.8f;

  // Writes `text` in `color` and `fontSize` on the object's Text and starts the fade from a
  // fresh start, whatever an earlier Show left running. Logs and does nothing without a Text.
  void Show(std::string text, engine::Color color, int fontSize);

  void Update() override;
};

}  // namespace agents
