/*
 * Adds the loading manager, the splash timer and the chapter opener to the given registry, one
 * call per type.
 */
#include "game/scenes/ScenesComponents.h"

#include "game/scenes/LoadingManager.h"
#include "game/scenes/OpenChapetr.h"
#include "game/scenes/Splash.h"

namespace game {

void RegisterScenesComponents(engine::ComponentRegistry& registry) {
  registry.Register<LoadingManager>();
  registry.Register<Splash>();
  registry.Register<OpenChapetr>();
}

}  // namespace game
