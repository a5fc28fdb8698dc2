/*
 * Exposes the gun-kind flag to scene data as "locked".
 */
#include "game/menu/GunInfo.h"

#include "engine/scenes/FieldWriters.h"

namespace game {

void GunInfo::Describe(engine::ComponentType::Builder& type) { type.Field<&GunInfo::locked>("locked"); }

}  // namespace game
