#include "game/GameComponents.h"

#include "game/progress/PowerManager.h"
#include "game/scenes/LoadingManager.h"
#include "game/scenes/OpenChapetr.h"
#include "game/scenes/Splash.h"
#include "game/services/LeaderBoard.h"
#include "game/services/PrivacyPolicy.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem folder adds its types here as it lands.
  registry.Register<LoadingManager>();
  registry.Register<Splash>();
  registry.Register<OpenChapetr>();
  registry.Register<PrivacyPolicy>();
  registry.Register<LeaderBoard>();
  registry.Register<PowerManager>();
}

}  // namespace game
