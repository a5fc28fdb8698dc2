/*
 * Turns the own object towards the target's position on each Update, and leaves it alone while the
 * target is unset or destroyed.
 */
#include "game/ui/LookAtTarget.h"

#include "engine/core/Transform.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void LookAtTarget::Describe(engine::ComponentType::Builder& type) { type.Field<&LookAtTarget::Target>("Target"); }

void LookAtTarget::Update() {
  if (!Target || Target->destroyed()) return;
  transform().LookAt(Target->transform().position());
}

}  // namespace game
