#include "game/combat/Enemy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/combat/FloatingTextController.h"

namespace game {

void Enemy::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Enemy::health>("health").Operation<&Enemy::TakeDamage>("TakeDamage");
}

void Enemy::Start() { FloatingTextController::Initialize(*world()); }

void Enemy::TakeDamage(int amount) {
  engine::log::Info(gameObject().name() + " was dealt " + std::to_string(amount) + " damage");
  // Held to the integer range: a huge hit on a low health must not wrap round to a high one.
  const std::int64_t left = std::int64_t{health} - amount;
  health = static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (health <= 0) Die();
}

void Enemy::Die() { engine::log::Info(gameObject().name() + " has died."); }

}  // namespace game
