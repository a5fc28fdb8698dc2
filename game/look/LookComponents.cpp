/*
 * Adds SoldierFigure and BounceSound to the registry by type; nothing else runs here.
 */
#include "game/look/LookComponents.h"

#include "game/look/BounceSound.h"
#include "game/look/SoldierFigure.h"

namespace game {

void RegisterLookComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoldierFigure>();
  registry.Register<BounceSound>();
}

}  // namespace game
