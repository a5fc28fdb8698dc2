#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/rendering/FillMethod.h"

namespace engine {

// How the Image on the same object is filled by its fillAmount. An Image without one fills
// horizontally from the left. A horizontal fill starts Left or Right and a vertical one Bottom or
// Top; an origin that does not fit (Top for a horizontal fill) reads as Left or Bottom. A radial
// fill starts at the middle of any of the four edges.
class ImageFill : public Component {
 public:
  static void Describe(ComponentType::Builder& type);

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  // Radial fills only: which way the sector sweeps from its origin.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

 private:
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
};

}  // namespace engine
