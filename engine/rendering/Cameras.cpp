/*
 * Picks the drawing camera from a list kept in enabling order: takeOver cameras are searched from
 * the back, where the latest is, and tagged ones from the front.
 */
#include "engine/rendering/Cameras.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"

namespace engine {

Camera* Cameras::Active() const {
  for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it) {
    if (Camera* camera = it->get(); camera && camera->takeOver() && camera->isActiveAndEnabled()) return camera;
  }
  for (const Handle<Camera>& held : enabled_) {
    if (Camera* camera = held.get(); camera && camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

void Cameras::Enabled(Camera& camera) {
  // Removing first moves a re-enabled camera to the back instead of listing it twice.
  Disabled(camera);
  enabled_.emplace_back(&camera);
}

void Cameras::Disabled(Camera& camera) {
  std::erase_if(enabled_, [&](const Handle<Camera>& held) { return !held || held.get() == &camera; });
}

}  // namespace engine
