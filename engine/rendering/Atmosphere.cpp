/*
 * Works out a frame's haze and sky by searching the world's object tree for the first live Fog and
 * the first live Sky. The two searches are independent, so they may be found on different objects,
 * and nothing is cached between calls.
 */
#include "engine/rendering/Atmosphere.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Fog.h"
#include "engine/rendering/Sky.h"

namespace engine {
namespace {

// The first active, enabled T at or below `object`, in hierarchy order.
template <class T>
const T* FirstLive(const GameObject& object) {
  // An inactive or destroyed object ends the search for its whole subtree, not just for its own
  // components.
  if (!object.activeInHierarchy() || object.destroyed()) return nullptr;
  for (const T* candidate : object.GetComponents<T>()) {
    if (!candidate->destroyed() && candidate->isActiveAndEnabled()) return candidate;
  }
  // Depth first: everything below the first child is tried before the second child, and an
  // object's own components come before both.
  for (const auto& child : object.children()) {
    if (const T* found = FirstLive<T>(*child)) return found;
  }
  return nullptr;
}

template <class T>
const T* FirstLive(const World& world) {
  for (const auto& root : world.roots()) {
    if (const T* found = FirstLive<T>(*root)) return found;
  }
  return nullptr;
}

}  // namespace

Atmosphere Atmosphere::Of(const World& world, const Camera& camera) {
  Atmosphere atmosphere;
  if (const Fog* fog = FirstLive<Fog>(world)) {
    atmosphere.fogDensity = fog->density();
    atmosphere.fogColor = fog->color();
  } else {
    // The default haze takes the camera's background colour, so distant shapes fade into the same
    // colour that lies behind them when no sky is set.
    atmosphere.fogDensity = Fog::kDefaultDensity;
    atmosphere.fogColor = camera.backgroundColor();
  }
  if (const Sky* sky = FirstLive<Sky>(world)) atmosphere.sky = Gradient{sky->horizonColor(), sky->zenithColor()};
  return atmosphere;
}

}  // namespace engine
