/*
 * Moves a gamepad's focus between the buttons and toggles of a laid-out screen and presses the
 * focused one. Move takes the widgets Candidates lets through, scores them by the offsets between
 * centres and stores the winner in focused_. That object can be hidden or disabled between moves,
 * so focused tests it again, and Confirm goes through focused; neither looks at the layout, so a
 * widget covered since still counts.
 */
#include "engine/rendering/MenuFocus.h"

#include <cmath>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

template <class Widget>
bool TakesPresses(const GameObject& object) {
  const Widget* widget = object.GetComponent<Widget>();
  return widget && widget->interactable() && widget->isActiveAndEnabled();
}

bool IsFocusable(const GameObject& object) { return TakesPresses<Button>(object) || TakesPresses<Toggle>(object); }

bool IsWithin(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* at = &object; at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

bool Covers(const CanvasLayout::Widget& cover, const CanvasLayout::Widget& widget) {
  // A button's own label or icon is drawn after it and may lie on its centre; without this test it
  // would hide its button.
  if (IsWithin(*cover.object, *widget.object)) return false;
  const Image* image = cover.object->GetComponent<Image>();
  // Any alpha above 0 covers, so a half-transparent panel hides what is under it, while one that
  // misses the centre does not.
  return image && image->isActiveAndEnabled() && image->color().a > 0 && cover.rect.Contains(widget.rect.center());
}

// Higher first, then further left.
bool IsAbove(const CanvasLayout::Widget& a, const CanvasLayout::Widget& b) {
  const Vector2 ca = a.rect.center(), cb = b.rect.center();
  return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
}

}  // namespace

std::vector<const CanvasLayout::Widget*> MenuFocus::Candidates(const CanvasLayout& layout) {
  const std::vector<CanvasLayout::Widget>& widgets = layout.widgets();
  std::vector<const CanvasLayout::Widget*> candidates;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const CanvasLayout::Widget& widget = widgets[i];
    if (!(widget.rect.width > 0 && widget.rect.height > 0) || !IsFocusable(*widget.object)) continue;
    bool covered = false;
    for (std::size_t later = i + 1; later < widgets.size() && !covered; ++later) covered = Covers(widgets[later], widget);
    if (!covered) candidates.push_back(&widget);
  }
  return candidates;
}

GameObject* MenuFocus::focused() const {
  GameObject* object = focused_.get();
  return object && object->activeInHierarchy() && IsFocusable(*object) ? object : nullptr;
}

void MenuFocus::Move(Vector2 direction, const CanvasLayout& layout) {
  const std::vector<const CanvasLayout::Widget*> candidates = Candidates(layout);
  const CanvasLayout::Widget* from = nullptr;
  for (const CanvasLayout::Widget* candidate : candidates) {
    if (candidate->object == focused_.get()) from = candidate;
  }
  // Without a usable starting point the direction is ignored, so even a zero one sets a first
  // focus.
  if (!from) {
    const CanvasLayout::Widget* top = nullptr;
    for (const CanvasLayout::Widget* candidate : candidates) {
      if (!top || IsAbove(*candidate, *top)) top = candidate;
    }
    focused_ = top ? top->object : nullptr;
    return;
  }
  const float length = std::hypot(direction.x, direction.y);
  // Refuses a zero, NaN or infinite direction, which the division below could not turn into a unit
  // vector.
  if (!(length > 0) || !std::isfinite(length)) return;
  const Vector2 along{direction.x / length, direction.y / length};
  const CanvasLayout::Widget* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const CanvasLayout::Widget* candidate : candidates) {
    const Vector2 offset = candidate->rect.center() - from->rect.center();
    // The dot product gives the distance along the direction, the cross product the distance off
    // it. The starting widget has 0 ahead and so drops out.
    const float ahead = offset.x * along.x + offset.y * along.y;
    const float aside = std::abs(offset.x * along.y - offset.y * along.x);
    // Within 60 degrees of the direction; a widget aside counts as further away than one ahead.
    if (!(ahead > 0) || aside > ahead * 1.75f) continue;
    // Moving right, an offset of (100, 0) scores 100 and beats the nearer (60, 30), which scores
    // 60 + 2 * 30 = 120. On a tie the one drawn first stays.
    const float score = ahead + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  if (best) focused_ = best->object;
}

bool MenuFocus::Confirm() {
  GameObject* object = focused();
  if (!object) return false;
  if (auto* button = object->GetComponent<Button>(); button && button->interactable() && button->isActiveAndEnabled()) {
    button->Press();
  } else if (auto* toggle = object->GetComponent<Toggle>()) {
    toggle->Press();
  }
  return true;
}

}  // namespace engine
