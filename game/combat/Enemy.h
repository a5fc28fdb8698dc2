#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// A simple damageable target with whole-number health: each hit is logged, and at 0 or below it
// dies, which only logs (again on every later hit); the object stays.
class Enemy : public engine::Behaviour {
 public:
  // Scene-file field "health"; operation "TakeDamage".
  static void Describe(engine::ComponentType::Builder& type);

  int health = 0;

  virtual void TakeDamage(int amount);
  virtual void Die();

  // The floating damage texts are made ready for the scene, as every character does.
  void Start() override;
};

}  // namespace game
