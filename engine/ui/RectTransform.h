#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Vector2.h"

namespace engine {

// The rectangle of a widget inside its parent's rectangle. The anchors are fractions of the
// parent's size (equal anchors pin a point, different ones stretch the widget with its parent);
// anchoredPosition places the pivot relative to the anchors, in pixels; sizeDelta is the size
// beyond the span of the anchors, in pixels; the pivot is the fraction of the rectangle that
// stays put when it resizes. Values that are not finite are refused with a log line.
class RectTransform : public Component {
 public:
  static void Describe(ComponentType::Builder& type);

  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);

  // Makes the rectangle exactly `nativeSize` pixels whatever its parent's size: the anchors close
  // on anchorMin, so that sizeDelta is the whole size. A negative size is refused with a log line.
  void SetNativeSize(Vector2 nativeSize);

 private:
  bool Accept(Vector2 value, const char* field) const;

  Vector2 anchoredPosition_;
  // A widget made in code is visible before anything sizes it.
  Vector2 sizeDelta_{100, 100};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
