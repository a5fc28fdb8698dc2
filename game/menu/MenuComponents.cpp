#include "game/menu/MenuComponents.h"

#include "game/menu/AchivementManager.h"
#include "game/menu/CampaignBoards.h"
#include "game/menu/DragRotate.h"
#include "game/menu/GunInfo.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PanelSwitch.h"
#include "game/menu/RotateObject.h"
#include "game/menu/Shades.h"
#include "game/menu/UpdateCharacter.h"
#include "game/menu/sTOE.h"
#include "game/menu/showCurrentGun.h"
#include "game/menu/weponImage.h"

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
  // The gun shop's pictures of the selected guns and its picture marks.
  registry.Register<showCurrentGun>();
  registry.Register<weponImage>();
  // The showroom models the player turns.
  registry.Register<RotateObject>();
  registry.Register<DragRotate>();
}

}  // namespace game
