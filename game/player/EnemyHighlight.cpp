#include "game/player/EnemyHighlight.h"

#include "engine/scenes/FieldWriters.h"

namespace game {

void EnemyHighlight::Describe(engine::ComponentType::Builder& type) {
  type.Field<&EnemyHighlight::outline>("outline").Field<&EnemyHighlight::SetEnabled>("enabled");
}

// One that starts disabled gets no OnDisable, yet its outline must not show.
void EnemyHighlight::Awake() { ShowOutline(enabled()); }

void EnemyHighlight::OnEnable() { ShowOutline(true); }

void EnemyHighlight::OnDisable() { ShowOutline(false); }

void EnemyHighlight::ShowOutline(bool show) {
  if (outline && outline->activeSelf() != show) outline->SetActive(show);
}

}  // namespace game
