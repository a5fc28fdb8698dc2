#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {

// How the widgets' and media components' log lines name a component: its type and its object,
// as in `Image on "HeadShotIcon"`, so a line points at the scene object to fix. The component must
// belong to an object.
inline std::string ComponentLabel(const Component& component) {
  return component.type().name() + " on \"" + component.gameObject().name() + "\"";
}

}  // namespace engine
