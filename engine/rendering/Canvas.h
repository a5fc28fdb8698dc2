#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector2.h"

namespace engine {

// The root of a screen of widgets: the RectTransforms below it are laid out on the whole screen
// and drawn in hierarchy order, a parent before its children. Sizes and positions are written in
// the units of referenceResolution and scaled to the screen by the largest factor at which the
// reference rectangle still fits (so nothing designed at the reference size leaves the screen; the
// other axis gains room). Canvases are drawn by ascending sortingOrder, equal ones in hierarchy
// order. A root object with a RectTransform and no Canvas counts as a canvas at the default
// reference resolution (see CanvasLayout).
class Canvas : public Behaviour {
 public:
  static constexpr Vector2 kDefaultReferenceResolution{1280, 720};

  static void Describe(ComponentType::Builder& type);

  Vector2 referenceResolution() const { return referenceResolution_; }
  // A resolution that is not positive and finite is refused with a log line.
  void SetReferenceResolution(Vector2 resolution);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  Vector2 referenceResolution_ = kDefaultReferenceResolution;
  int sortingOrder_ = 0;
};

}  // namespace engine
