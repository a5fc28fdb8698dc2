#include "game/GameComponents.h"

#include "agents/AgentComponents.h"
#include "framework/FrameworkComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/look/LookComponents.h"
#include "game/menu/MenuComponents.h"
#include "game/mission/MissionComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/progress/ProgressComponents.h"
#include "game/scenes/ScenesComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/settings/SettingsComponents.h"
#include "game/ui/UiComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // The packages the game builds on come first; their types appear in the game's scenes.
  agents::RegisterAgentComponents(registry);
  framework::RegisterFrameworkComponents(registry);
  // Each subsystem folder registers its own types (game/<folder>/<Folder>Components.h).
  RegisterScenesComponents(registry);
  RegisterServicesComponents(registry);
  RegisterProgressComponents(registry);
  RegisterMissionComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterMenuComponents(registry);
  RegisterUiComponents(registry);
  RegisterCombatComponents(registry);
  RegisterLookComponents(registry);
  RegisterSettingsComponents(registry);
}

}  // namespace game
