#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "agents/ObjectPool.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/math/Vector3.h"
#include "engine/scenes/TemplateRef.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// The world's pools of short-lived effects (world.Subsystem<EffectPools>()), one agents::ObjectPool
// per template, so that the blood of a long burst reuses the drops that have faded instead of
// copying the template for every hit.
class EffectPools final : public engine::WorldSubsystem {
 public:
  explicit EffectPools(engine::World& world) : world_(world) {}

  // A copy of `effect` at `position` with no rotation, from its pool; null for an empty template.
  engine::GameObject* Spawn(const engine::TemplateRef& effect, engine::Vector3 position);

 private:
  agents::ObjectPool& PoolFor(const std::shared_ptr<const engine::GameObject>& original);

  engine::World& world_;
  std::vector<std::pair<std::shared_ptr<const engine::GameObject>, std::unique_ptr<agents::ObjectPool>>> pools_;
};

}  // namespace game
