/*
 * Stores a widget's layout values after checking them, and does no layout itself. The field
 * setters share Accept and look at their own value alone, so scene fields may arrive in any order.
 * SetNativeSize is the one method here that changes two fields together, and it finishes its
 * checks before writing either.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scenes/FieldWriters.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void RectTransform::Describe(ComponentType::Builder& type) {
  type.Field<&RectTransform::SetAnchoredPosition>("anchoredPosition")
      .Field<&RectTransform::SetSizeDelta>("sizeDelta")
      .Field<&RectTransform::SetAnchorMin>("anchorMin")
      .Field<&RectTransform::SetAnchorMax>("anchorMax")
      .Field<&RectTransform::SetPivot>("pivot");
}

namespace {

std::string Written(Vector2 value) { return "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ")"; }

}  // namespace

bool RectTransform::Accept(Vector2 value, const char* field) const {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  return check::Refuse(ComponentLabel(*this) + ": " + field, {value.x, value.y}, "finite");
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (Accept(position, "anchoredPosition")) anchoredPosition_ = position;
}

// Negative sizes are allowed here: between anchors 800 pixels apart, a width of -20 gives a
// rectangle 780 wide.
void RectTransform::SetSizeDelta(Vector2 size) {
  if (Accept(size, "sizeDelta")) sizeDelta_ = size;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  if (Accept(anchor, "anchorMin")) anchorMin_ = anchor;
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  if (Accept(anchor, "anchorMax")) anchorMax_ = anchor;
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (Accept(pivot, "pivot")) pivot_ = pivot;
}

void RectTransform::SetNativeSize(Vector2 nativeSize) {
  // This has to come before the sign test, which a NaN would pass because NaN < 0 is false.
  if (!Accept(nativeSize, "native size")) return;
  if (nativeSize.x < 0 || nativeSize.y < 0) {
    log::Error(ComponentLabel(*this) + ": native size " + Written(nativeSize) + " refused: it is negative");
    return;
  }
  // With anchors (0, 0) to (1, 1) and a native size of 64 by 32, both anchors become (0, 0) and
  // sizeDelta (64, 32). The anchored position and pivot keep their values.
  anchorMax_ = anchorMin_;
  sizeDelta_ = nativeSize;
}

}  // namespace engine
