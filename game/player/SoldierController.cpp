#include "game/player/SoldierController.h"

#include "engine/core/CloneMap.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void SoldierController::Describe(engine::ComponentType::Builder& type) {
  CharacterController::Describe(type);
  type.Field<&SoldierController::Sniper>("Sniper")
      .Field<&SoldierController::Sniper1>("Sniper1")
      .Field<&SoldierController::Sniper2>("Sniper2")
      .Operation<&SoldierController::SCOPE>("SCOPE");
}

void SoldierController::SCOPE() { ScopeStep(); }

void SoldierController::RemapReferences(const engine::CloneMap& copies) {
  CharacterController::RemapReferences(copies);
  copies.Remap(Sniper);
  copies.Remap(Sniper1);
  copies.Remap(Sniper2);
}

}  // namespace game
