#include "game/ui/UiComponents.h"

#include "game/ui/ffSelf.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry) { registry.Register<ffSelf>(); }

}  // namespace game
