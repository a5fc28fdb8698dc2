/*
 * Applies the stored selection of glasses and outfit to a soldier model, once at start and again
 * whenever `UpdatePlayerDressGlasses` is called. Selections come from `GameManager` and ownership
 * from the preferences, so both must be up to date before the call. Glasses are separate objects
 * switched on or off, while an outfit is a texture set on a shared material.
 */
#include "game/menu/UpdateCharacter.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/SharedMaterials.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {

void UpdateCharacter::Describe(engine::ComponentType::Builder& type) {
  type.Field<&UpdateCharacter::Glasses>("Glasses")
      .Field<&UpdateCharacter::Mat>("Mat")
      .Field<&UpdateCharacter::PlayerDress>("PlayerDress")
      .Operation<&UpdateCharacter::UpdatePlayerDressGlasses>("UpdatePlayerDressGlasses");
}

void UpdateCharacter::Start() {
  engine::RegisterSharedInstance(INStanc, this);
  UpdatePlayerDressGlasses();
}

void UpdateCharacter::UpdatePlayerDressGlasses() {
  WearGlasses();
  WearOutfit();
}

// Pairs the player does not own are left as they are: only owned ones are put on or taken off.
void UpdateCharacter::WearGlasses() {
  const int selected = GameManager::Instance().CurrentGlasses();
  // With pairs 0 and 2 owned and 2 selected, pair 0 goes off, pair 2 comes on and pair 1 is not
  // touched. A selection of -1 matches no index, so the owned pairs all go off.
  for (int q = 0; q < static_cast<int>(Glasses.size()); ++q) {
    if (world()->prefs().GetInt(keys::Glasses(q)) != 1) continue;
    if (Glasses[q]) Glasses[q]->SetActive(q == selected);
  }
}

// An outfit the player does not own leaves the look as it was.
void UpdateCharacter::WearOutfit() {
  const int selected = GameManager::Instance().CurrentOutfit();
  // The range test comes first because `selected` is used both to build the ownership key and to
  // index `PlayerDress`.
  if (selected < 0 || selected >= static_cast<int>(PlayerDress.size())) return;
  if (world()->prefs().GetInt(keys::OUTFIT(selected)) != 1) return;
  const engine::ShapeRenderer* shape = Mat ? Mat->GetComponent<engine::ShapeRenderer>() : nullptr;
  // An unset `Mat`, an object without a shape and a shape without a named material all end in this
  // one error, before the texture is set.
  if (!shape || shape->material().empty()) {
    engine::log::Error("UpdateCharacter: Mat has no shape with a shared material to dress in outfit " +
                       std::to_string(selected));
    return;
  }
  world()->Subsystem<engine::SharedMaterials>().SetTexture(shape->material(), PlayerDress[selected]);
}

}  // namespace game
