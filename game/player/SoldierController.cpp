/*
 * Adds the sniper objects and the scope operation to what the framework's controller describes.
 */
#include "game/player/SoldierController.h"

#include "engine/scenes/FieldWriters.h"

namespace game {

void SoldierController::Describe(engine::ComponentType::Builder& type) {
  // Without this call the framework's own fields would be missing from the type.
  CharacterController::Describe(type);
  type.Field<&SoldierController::Sniper>("Sniper")
      .Field<&SoldierController::Sniper1>("Sniper1")
      .Field<&SoldierController::Sniper2>("Sniper2")
      .Operation<&SoldierController::SCOPE>("SCOPE");
}

void SoldierController::SCOPE() { ScopeStep(); }

}  // namespace game
