/*
 * Turns a world's object tree into a flat list of screen rectangles in drawing order. Build walks
 * down from the roots to the canvases, hands rectangles and scales from parent to child, then puts
 * the canvases in sorting order. Find and InteractableAt read what the last Build left; its
 * entries hold plain object pointers, so build again before using them once objects were
 * destroyed.
 */
#include "engine/rendering/CanvasLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

template <class Widget>
bool TakesPresses(const GameObject& object) {
  const Widget* widget = object.GetComponent<Widget>();
  return widget && widget->interactable() && widget->isActiveAndEnabled();
}

}  // namespace

void CanvasLayout::Build(const World& world, Vector2 screenSize) {
  screenSize_ = screenSize;
  widgets_.clear();
  canvases_.clear();
  for (const auto& root : world.roots()) Visit(*root);
  SortCanvases();
}

void CanvasLayout::Visit(GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  // A canvas ends the descent even when it is disabled, so its subtree is then left out
  // altogether.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->enabled()) LayOutCanvas(object, canvas->referenceResolution(), canvas->sortingOrder(), false);
    return;
  }
  if (!object.parent() && object.GetComponent<RectTransform>()) {
    LayOutCanvas(object, Canvas::kDefaultReferenceResolution, 0, true);
    return;
  }
  for (const auto& child : object.children()) Visit(*child);
}

void CanvasLayout::LayOutCanvas(GameObject& root, Vector2 referenceResolution, int sortingOrder,
                                bool rootPlacesItself) {
  // The smaller ratio lets both axes fit: a 1920x1080 screen over 1280x720 gives 1.5, a 1920x720
  // one min(1.5, 1) = 1.
  const float factor = std::min(screenSize_.x / referenceResolution.x, screenSize_.y / referenceResolution.y);
  const Vector2 scale{factor, factor};
  const ScreenRect screen{0, 0, screenSize_.x, screenSize_.y};
  const std::size_t begin = widgets_.size();
  if (rootPlacesItself) {
    LayOut(root, screen, scale);
  } else {
    widgets_.push_back({&root, screen, scale});
    for (const auto& child : root.children()) LayOut(*child, screen, scale);
  }
  canvases_.push_back({sortingOrder, begin, widgets_.size()});
}

void CanvasLayout::LayOut(GameObject& object, const ScreenRect& parent, Vector2 parentScale) {
  if (!object.activeSelf() || object.destroyed()) return;
  ScreenRect rect = parent;
  Vector2 scale = parentScale;
  if (const RectTransform* placement = object.GetComponent<RectTransform>()) {
    // Example: on a 1920x1080 canvas at scale 1.5, anchors and pivot of 0.5, anchoredPosition (0,
    // 100) and sizeDelta (200, 50) put the pivot at (960, 690), make the size 300x75 and the
    // corner (810, 652.5).
    const Vector2 anchorMin = parent.min() + Times(placement->anchorMin(), parent.size());
    const Vector2 anchorMax = parent.min() + Times(placement->anchorMax(), parent.size());
    const Vector2 span = anchorMax - anchorMin;
    // The offset uses the parent's scale, so that an object's own scale does not shift its pivot.
    const Vector2 pivotAt =
        anchorMin + Times(span, placement->pivot()) + Times(placement->anchoredPosition(), parentScale);
    const Vector3 local = object.transform().localScale();
    scale = Times(parentScale, {local.x, local.y});
    // The span is in screen pixels already and takes just the local scale; sizeDelta is in canvas
    // units and takes the full one.
    const Vector2 size = Times(span, {local.x, local.y}) + Times(placement->sizeDelta(), scale);
    const Vector2 corner = pivotAt - Times(size, placement->pivot());
    rect = {corner.x, corner.y, size.x, size.y};
  }
  widgets_.push_back({&object, rect, scale});
  for (const auto& child : object.children()) LayOut(*child, rect, scale);
}

void CanvasLayout::SortCanvases() {
  const auto byOrder = [](const CanvasSpan& a, const CanvasSpan& b) { return a.sortingOrder < b.sortingOrder; };
  // Most frames have one canvas or canvases already in order: no copy then.
  if (std::is_sorted(canvases_.begin(), canvases_.end(), byOrder)) return;
  // Stability keeps canvases of equal order in hierarchy order. The spans still index the old
  // widgets_, so they no longer match it after the swap below.
  std::stable_sort(canvases_.begin(), canvases_.end(), byOrder);
  sorted_.clear();
  for (const CanvasSpan& span : canvases_) {
    sorted_.insert(sorted_.end(), widgets_.begin() + static_cast<std::ptrdiff_t>(span.begin),
                   widgets_.begin() + static_cast<std::ptrdiff_t>(span.end));
  }
  widgets_.swap(sorted_);
}

const CanvasLayout::Widget* CanvasLayout::Find(const GameObject& object) const {
  for (const Widget& widget : widgets_) {
    if (widget.object == &object) return &widget;
  }
  return nullptr;
}

const CanvasLayout::Widget* CanvasLayout::InteractableAt(Vector2 point) const {
  // Backwards, since the last drawn lies on top. Widgets that take no presses are passed over, so
  // a label on a button does not block it.
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (!it->rect.Contains(point)) continue;
    const GameObject& object = *it->object;
    if (TakesPresses<Button>(object) || TakesPresses<Toggle>(object) || TakesPresses<InputField>(object)) return &*it;
  }
  return nullptr;
}

}  // namespace engine
