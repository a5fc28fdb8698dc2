/*
 * Hands the settings screen, the bindings screen and the sound captions to the component registry,
 * one registration per type.
 */
#include "game/settings/SettingsComponents.h"

#include "game/settings/BindingsScreen.h"
#include "game/settings/SettingsScreen.h"
#include "game/settings/SoundCaptions.h"

namespace game {

void RegisterSettingsComponents(engine::ComponentRegistry& registry) {
  registry.Register<SettingsScreen>();
  registry.Register<BindingsScreen>();
  registry.Register<SoundCaptions>();
}

}  // namespace game
