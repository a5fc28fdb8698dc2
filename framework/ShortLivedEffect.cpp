/*
 * Scales an object over its lifetime, optionally fading it, then deactivates or destroys it. Awake
 * records the starting scale and colours, OnEnable rewinds the clock, and Update advances it and
 * calls Show. Show works from the recorded values, not the current ones, so its changes do not
 * build up from frame to frame.
 */
#include "framework/ShortLivedEffect.h"

#include "engine/scenes/FieldWriters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace framework {

void ShortLivedEffect::Describe(engine::ComponentType::Builder& type) {
  type.Field<&ShortLivedEffect::lifetime>("lifetime").Above(0)
      .Field<&ShortLivedEffect::endScale>("endScale").Min(0)
      .Field<&ShortLivedEffect::SetFade>("fade")
      .Field<&ShortLivedEffect::SetReleaseWhenDone>("releaseWhenDone");
}

// Capped because the last frame usually overshoots the lifetime; the division needs lifetime above
// 0.
float ShortLivedEffect::progress() const { return std::min(1.0f, elapsed_ / lifetime); }

void ShortLivedEffect::Awake() {
  // The scale and colours it wakes with are where every later showing starts again.
  startScale_ = transform().localScale();
  CollectShapes(gameObject());
}

void ShortLivedEffect::CollectShapes(const engine::GameObject& object) {
  for (engine::ShapeRenderer* renderer : object.GetComponents<engine::ShapeRenderer>()) {
    shapes_.push_back({renderer, renderer->color()});
  }
  for (const auto& child : object.children()) CollectShapes(*child);
}

void ShortLivedEffect::OnEnable() {
  elapsed_ = 0;
  Show(0);
}

void ShortLivedEffect::Update() {
  elapsed_ += time().deltaTime;
  Show(progress());
  if (progress() >= 1) End();
}

void ShortLivedEffect::Show(float progress) {
  // With endScale 3, halfway through gives 1 + 2 × 0.5 = 2 times the starting scale.
  transform().SetLocalScale(startScale_ * (1 + (endScale - 1) * progress));
  if (!fade_) return;
  for (const Shape& shape : shapes_) {
    if (engine::ShapeRenderer* renderer = shape.renderer.get()) {
      engine::Color color = shape.color;
      // Scales the shape's own alpha, so one that starts at 0.8 is at 0.4 halfway.
      color.a *= 1 - progress;
      renderer->SetColor(color);
    }
  }
}

void ShortLivedEffect::End() {
  if (releaseWhenDone_) {
    // The object survives, and activating it again replays the effect through OnEnable.
    gameObject().SetActive(false);
  } else if (engine::World* owner = world()) {
    owner->Destroy(&gameObject());
  }
}

}  // namespace framework
