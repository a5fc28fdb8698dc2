#include "game/menu/MenuComponents.h"

#include "game/menu/GunInfo.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) { registry.Register<GunInfo>(); }

}  // namespace game
