#include "game/GameComponents.h"

#include "agents/AgentComponents.h"
#include "framework/FrameworkComponents.h"
#include "game/mission/GamePlayHandler.h"
#include "game/menu/GunInfo.h"
#include "game/mission/GetStats.h"
#include "game/player/PlayerComponents.h"
#include "game/progress/PowerManager.h"
#include "game/scenes/LoadingManager.h"
#include "game/scenes/OpenChapetr.h"
#include "game/scenes/Splash.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/LeaderBoard.h"
#include "game/services/PrivacyPolicy.h"
#include "game/services/SoundManager.h"
#include "game/ui/UiComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The packages the game builds on come first; their types appear in the game's scenes.
  agents::RegisterAgentComponents(registry);
  framework::RegisterFrameworkComponents(registry);
  // Each subsystem folder adds its types here as it lands.
  registry.Register<LoadingManager>();
  registry.Register<Splash>();
  registry.Register<OpenChapetr>();
  registry.Register<PrivacyPolicy>();
  registry.Register<LeaderBoard>();
  registry.Register<PowerManager>();
  registry.Register<Admob_Manager_7_4_0>();
  registry.Register<FirebaseHandler>();
  registry.Register<SoundManager>();
  registry.Register<GamePlayHandler>();
  registry.Register<GetStats>();
  registry.Register<GunInfo>();
  RegisterPlayerComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace game
