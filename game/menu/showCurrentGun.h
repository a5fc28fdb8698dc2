#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

// Shows the picture of the selected assault rifle (`isAssault`) or sniper rifle each time its
// object is shown, so a panel opened after a purchase shows the gun the player carries.
class showCurrentGun : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  bool isAssault = false;
  engine::Handle<engine::Image> AssaultRifel;
  std::vector<engine::Sprite> AssaultRifels;
  engine::Handle<engine::Image> SniperImage;
  std::vector<engine::Sprite> SniperImages;

  void OnEnable() override;
};

}  // namespace game
