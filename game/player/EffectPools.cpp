/*
 * Finds or creates the pool that belongs to a template and takes the effect from it.
 */
#include "game/player/EffectPools.h"

#include <algorithm>

namespace game {

engine::GameObject* EffectPools::Spawn(const engine::TemplateRef& effect, engine::Vector3 position) {
  if (!effect) return nullptr;
  return PoolFor(effect.object).Get(position);
}

agents::ObjectPool& EffectPools::PoolFor(const std::shared_ptr<const engine::GameObject>& original) {
  // Templates match by pointer identity, not by content.
  const auto found = std::find_if(pools_.begin(), pools_.end(), [&](const auto& pool) { return pool.first == original; });
  if (found != pools_.end()) return *found->second;
  // Pools sit behind unique_ptr, so references to them survive the vector's growth.
  pools_.emplace_back(original, std::make_unique<agents::ObjectPool>(world_, original));
  return *pools_.back().second;
}

}  // namespace game
