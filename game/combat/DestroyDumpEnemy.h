#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerReceiver.h"

namespace game {

// A kill volume: an enemy that enters it (a wave spawner's kill box catching one stuck out of
// reach) is removed without counting as a kill, and the wave spawner on `Spawner` is marked
// `Destroyed` so that it tops its wave up.
class DestroyDumpEnemy : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The object that carries the wave spawner.
  engine::Handle<engine::GameObject> Spawner;
  // The last enemy that entered.
  engine::Handle<engine::GameObject> Enemy;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void MarkSpawnerDestroyed();
};

}  // namespace game
