/*
 * Keeps a running average of the unscaled frame time and writes it, with its rate, to a text on
 * each Update.
 */
#include "game/ui/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/scenes/FieldWriters.h"

namespace game {

void FPSDisplay::Describe(engine::ComponentType::Builder& type) { type.Field<&FPSDisplay::FPSText>("FPSText"); }

std::string FPSDisplay::Format(float seconds) {
  const double rate = seconds > 0 ? 1.0 / seconds : 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", seconds * 1000.0, rate);
  return text;
}

void FPSDisplay::Update() {
  // Moves a tenth of the way to the newest frame time. Starting from 0, frames of 20 ms give 2 ms,
  // then 3.8 ms, so the readout climbs at first.
  deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
  if (FPSText) FPSText->SetText(Format(deltaTime));
}

}  // namespace game
