#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's energy display and keeper. On its first start in an installation it grants
// full energy; in the "MainMenu" scene it shows the stored "Power" on every gauge and text each
// frame, cuts energy above 10 back to 10, and runs the progress object's refill clock while energy
// is below 10, filling it to 10 when a refill comes due. In any other scene it does nothing after
// its start, so missions neither cap nor refill energy.
class PowerManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Scene data that no operation uses; listed so that scene files may set them.
  float Power = 0.1f;
  int DelayAmount = 5;
  // Energy gauges, each showing "Power" as its value.
  std::vector<engine::Handle<engine::Slider>> PowerImage;
  // Energy texts such as "7/10", index-aligned with PowerImage.
  std::vector<engine::Handle<engine::Text>> PowerText;

  void Start() override;
  void Update() override;

 protected:
  // No operation uses it.
  float Timer = 0;

 private:
  void RefreshGauges();
};

}  // namespace game
