#include "game/GameComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem folder adds its types here as it lands.
  (void)registry;
}

}  // namespace game
