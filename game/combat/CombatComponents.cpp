#include "game/combat/CombatComponents.h"

#include "game/combat/CreateBullet.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  registry.Register<CreateBullet>();
}

}  // namespace game
