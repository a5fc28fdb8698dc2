#pragma once

#include <memory>

#include "agents/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector3.h"

namespace engine {
class World;
}

namespace agents {

// A world's floating combat numbers (world.Subsystem<CombatText>()): each Show takes a popup from
// a pool, writes the amount on it and lets it rise and fade (see CombatTextPopup). Until a popup
// template is set it uses a plain one of its own: a Text and a CombatTextPopup.
class CombatText final : public engine::WorldSubsystem {
 public:
  explicit CombatText(engine::World& world);

  // The template every later popup is copied from; it must carry a Text and a CombatTextPopup,
  // otherwise it is refused with a log line. Popups of the old template are no longer reused.
  void SetPopupTemplate(std::shared_ptr<const engine::GameObject> popup);

  // Shows `amount` at `position`: "+N" in green for a heal, red while the player is the one
  // taking damage, larger and yellow with a "!" for a critical hit, white otherwise. Returns the
  // popup, or null when `amount` is negative (logged).
  engine::GameObject* Show(int amount, engine::Vector3 position, bool critical, bool heal, bool playerTakingDamage);

 private:
  static std::shared_ptr<engine::GameObject> PlainPopup();

  engine::World& world_;
  std::unique_ptr<ObjectPool> pool_;
};

}  // namespace agents
