#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Marks an enemy as the one under the player's crosshair: while enabled its `outline` object (a
// slightly larger shell around the enemy, say) is shown, while disabled it is hidden. The
// crosshair enables and disables it.
class EnemyHighlight : public engine::Behaviour {
 public:
  // Scene-file fields "outline" and "enabled".
  static void Describe(engine::ComponentType::Builder& type);

  engine::Handle<engine::GameObject> outline;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowOutline(bool show);
};

}  // namespace game
