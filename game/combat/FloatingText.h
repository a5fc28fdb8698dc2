#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/media/Animator.h"
#include "engine/ui/Text.h"

namespace game {

// One damage popup: it removes its own object half a second after it appears, and shows its
// number with a leading minus on the Text of its animator's object.
class FloatingText : public engine::Behaviour {
 public:
  static constexpr float kLifetime = 0.5f;

  // Scene-file field "animator".
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::Animator> animator;

  void SetText(const std::string& text);
  engine::Text* damageText() const { return damageText_.get(); }

  void OnEnable() override;

 private:
  engine::Handle<engine::Text> damageText_;
};

}  // namespace game
