#include "game/menu/MenuComponents.h"

#include "game/menu/AchivementManager.h"
#include "game/menu/CampaignBoards.h"
#include "game/menu/GunInfo.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PanelSwitch.h"
#include "game/menu/Shades.h"
#include "game/menu/UpdateCharacter.h"
#include "game/menu/sTOE.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<GunInfo>();
  registry.Register<MainMenuManager>();
  registry.Register<PanelSwitch>();
  registry.Register<AchivementManager>();
  // The campaign's chapter and level boards and their play button.
  registry.Register<CampaignBoards>();
  registry.Register<LevelManager>();
  // The wardrobe's soldier and glasses, and the consumables store.
  registry.Register<UpdateCharacter>();
  registry.Register<Shades>();
  registry.Register<sTOE>();
}

}  // namespace game
