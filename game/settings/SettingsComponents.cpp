#include "game/settings/SettingsComponents.h"

#include "game/settings/BindingsScreen.h"
#include "game/settings/SettingsScreen.h"

namespace game {

void RegisterSettingsComponents(engine::ComponentRegistry& registry) {
  registry.Register<SettingsScreen>();
  registry.Register<BindingsScreen>();
}

}  // namespace game
