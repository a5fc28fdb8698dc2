/*
 * Exposes the `Assault` mark as a field; the component has no behaviour.
 */
#include "game/menu/weponImage.h"

#include "engine/scenes/FieldWriters.h"

namespace game {

void weponImage::Describe(engine::ComponentType::Builder& type) { type.Field<&weponImage::Assault>("Assault"); }

}  // namespace game
