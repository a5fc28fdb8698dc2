/*
 * Adds PowerManager to the component registry it is given, for scene files.
 */
#include "game/progress/ProgressComponents.h"

#include "game/progress/PowerManager.h"

namespace game {

void RegisterProgressComponents(engine::ComponentRegistry& registry) {
  registry.Register<PowerManager>();
}

}  // namespace game
