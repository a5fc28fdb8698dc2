/*
 * Makes an enemy pressable: Describe binds OnMouseDown to the press message, and each press
 * becomes a TakeDamage call.
 */
#include "game/combat/Block.h"

#include "engine/core/World.h"
#include "engine/rendering/ObjectPresses.h"
#include "engine/scenes/FieldWriters.h"

namespace game {

void Block::Describe(engine::ComponentType::Builder& type) {
  Enemy::Describe(type);
  type.Operation<&Block::OnMouseDown>(engine::ObjectPresses::kPressedMessage);
}

void Block::Awake() { world()->Subsystem<engine::ObjectPresses>(); }

// The upper end is exclusive, hence the + 1.
void Block::OnMouseDown() { TakeDamage(world()->random().Range(0, kMaxPressDamage + 1)); }

}  // namespace game
