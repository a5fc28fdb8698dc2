/*
 * Reacts to trigger entries by objects tagged "Enemy": the entrant is remembered, killed at once
 * through its motor, and reported to the wave spawner by a flag.
 */
#include "game/combat/DestroyDumpEnemy.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/combat/Spawner.h"
#include "game/player/SoldierMotor.h"

namespace game {

void DestroyDumpEnemy::Describe(engine::ComponentType::Builder& type) {
  type.Field<&DestroyDumpEnemy::Spawner>("Spawner").Field<&DestroyDumpEnemy::Enemy>("Enemy");
}

void DestroyDumpEnemy::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& entered = other.gameObject();
  if (!entered.CompareTag("Enemy")) return;
  Enemy = &entered;
  // A tagged object without a motor is not killed here, yet the spawner is still marked.
  if (auto* motor = entered.GetComponent<SoldierMotor>()) motor->InstantKill();
  MarkSpawnerDestroyed();
}

void DestroyDumpEnemy::MarkSpawnerDestroyed() {
  // The field Spawner hides the class of that name, hence the qualified type.
  game::Spawner* spawner = Spawner ? Spawner->GetComponent<game::Spawner>() : nullptr;
  if (!spawner) {
    engine::log::Error("DestroyDumpEnemy on " + gameObject().name() +
                       ": its Spawner carries no wave spawner to top up the wave");
    return;
  }
  spawner->Destroyed = true;
}

}  // namespace game
