/*
 * Picks one of two image and picture-list pairs by `isAssault` each time the object is enabled,
 * and puts the picture at the selected gun's index on that image. The selection is read afresh
 * from `GameManager`, so a change made while the object stays enabled appears at the next
 * enabling.
 */
#include "game/menu/showCurrentGun.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/SpriteReader.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

void ShowPicture(engine::Image* image, const std::vector<engine::Sprite>& pictures, int selected,
                 const char* kind) {
  // The negative case is tested before the cast to an unsigned type. A selection outside the list
  // keeps the image's present picture, and is logged even when no image is set.
  if (selected < 0 || static_cast<std::size_t>(selected) >= pictures.size()) {
    engine::log::Error(std::string("showCurrentGun: the selected ") + kind + " gun " + std::to_string(selected) +
                       " has no picture (" + std::to_string(pictures.size()) + " pictures)");
    return;
  }
  if (image) image->SetSprite(pictures[static_cast<std::size_t>(selected)]);
}

}  // namespace

void showCurrentGun::Describe(engine::ComponentType::Builder& type) {
  type.Field<&showCurrentGun::isAssault>("isAssault")
      .Field<&showCurrentGun::AssaultRifel>("AssaultRifel")
      .Field<&showCurrentGun::AssaultRifels>("AssaultRifels")
      .Field<&showCurrentGun::SniperImage>("SniperImage")
      .Field<&showCurrentGun::SniperImages>("SniperImages");
}

void showCurrentGun::OnEnable() {
  const GameManager& progress = GameManager::Instance();
  if (isAssault) {
    ShowPicture(AssaultRifel.get(), AssaultRifels, progress.CurrentAssaultGun(), "assault");
  } else {
    ShowPicture(SniperImage.get(), SniperImages, progress.CurrentSniperGun(), "sniper");
  }
}

}  // namespace game
