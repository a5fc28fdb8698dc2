#include "game/menu/MenuComponents.h"

#include "game/menu/CampaignBoards.h"
#include "game/menu/GunInfo.h"
#include "game/menu/LevelManager.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<GunInfo>();
  // The campaign's chapter and level boards and their play button.
  registry.Register<CampaignBoards>();
  registry.Register<LevelManager>();
}

}  // namespace game
