#include "game/menu/MenuComponents.h"

#include "game/menu/AchivementManager.h"
#include "game/menu/GunInfo.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<GunInfo>();
  registry.Register<AchivementManager>();
}

}  // namespace game
