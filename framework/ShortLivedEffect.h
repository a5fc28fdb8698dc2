#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ShapeRenderer.h"

namespace framework {

// An effect that lives `lifetime` scaled seconds from each activation (an explosion's flash, a
// spray of blood): meanwhile its object grows from its own scale to `endScale` times it and, with
// `fade`, the shapes on it and below it fade out. Then its object is destroyed, or with
// `releaseWhenDone` deactivated, which hands a pooled copy back to its pool (agents::ObjectPool),
// and the next activation starts it afresh from its own scale and colours.
class ShortLivedEffect : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  float lifetime = 0.5f;
  float endScale = 1;

  void SetFade(bool fade) { fade_ = fade; }
  void SetReleaseWhenDone(bool release) { releaseWhenDone_ = release; }

  // From 0 at activation to 1 when the effect ends.
  float progress() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Shape {
    engine::Handle<engine::ShapeRenderer> renderer;
    engine::Color color;
  };

  void CollectShapes(const engine::GameObject& object);
  void Show(float progress);
  void End();

  bool fade_ = true;
  bool releaseWhenDone_ = false;
  engine::Vector3 startScale_ = engine::Vector3::One();
  std::vector<Shape> shapes_;
  float elapsed_ = 0;
};

}  // namespace framework
