#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace engine {

// How the Slider on the same object looks: a track, the part of it up to the value filled from
// the left, and, for a slider the player drags (a volume setting), a round handle at the value.
// A slider without one is drawn with these defaults and no handle, as a progress bar.
class SliderStyle : public Component {
 public:
  static constexpr Color kDefaultBackground{0.16f, 0.17f, 0.19f, 0.9f};
  static constexpr Color kDefaultFill{0.96f, 0.66f, 0.16f, 1};
  static constexpr Color kDefaultHandle{0.95f, 0.95f, 0.95f, 1};

  static void Describe(ComponentType::Builder& type);

  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  Color fillColor() const { return fillColor_; }
  void SetFillColor(Color color) { fillColor_ = color; }
  Color handleColor() const { return handleColor_; }
  void SetHandleColor(Color color) { handleColor_ = color; }
  bool showHandle() const { return showHandle_; }
  void SetShowHandle(bool show) { showHandle_ = show; }

 private:
  Color backgroundColor_ = kDefaultBackground;
  Color fillColor_ = kDefaultFill;
  Color handleColor_ = kDefaultHandle;
  bool showHandle_ = false;
};

}  // namespace engine
