#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/rendering/ScreenRect.h"

namespace engine {

class GameObject;
class World;

// Where every widget of a world's canvases lies on a screen of a given size, in drawing order.
//
// Canvases are the active objects with an enabled Canvas (their whole subtree belongs to them)
// and the root objects that have a RectTransform but no Canvas, such as a scene's plain "Canvas"
// root, which count as canvases at Canvas::kDefaultReferenceResolution whose own rectangle is laid
// out on the screen. A Canvas object itself covers the whole screen. Below a canvas, an object's
// RectTransform places it in its parent's rectangle (anchors, pivot, anchoredPosition and
// sizeDelta in canvas units), scaled about its pivot by its transform's local scale in x and y;
// an object without a RectTransform takes its parent's rectangle. Inactive objects, those being
// destroyed, and their subtrees are left out; a Canvas further down is laid out as an ordinary widget.
class CanvasLayout {
 public:
  struct Widget {
    GameObject* object;
    ScreenRect rect;
    // Screen pixels per canvas unit at this widget: the canvas's scale times the local scales of
    // the widget and its parents. Font sizes and borders grow with it.
    Vector2 scale;
  };

  void Build(const World& world, Vector2 screenSize);

  const std::vector<Widget>& widgets() const { return widgets_; }
  // Null when the object was not laid out (not under a canvas, or inactive).
  const Widget* Find(const GameObject& object) const;
  // The widget drawn last among those whose rectangle holds `point` and that take presses: an
  // active, enabled, interactable Button, Toggle or InputField. Null when none does.
  const Widget* InteractableAt(Vector2 point) const;

 private:
  struct CanvasSpan {
    int sortingOrder;
    std::size_t begin, end;
  };

  void Visit(GameObject& object);
  void LayOutCanvas(GameObject& root, Vector2 referenceResolution, int sortingOrder, bool rootPlacesItself);
  void LayOut(GameObject& object, const ScreenRect& parent, Vector2 parentScale);
  void SortCanvases();

  Vector2 screenSize_;
  std::vector<Widget> widgets_;
  std::vector<Widget> sorted_;
  std::vector<CanvasSpan> canvases_;
};

}  // namespace engine
