#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Scene data only: lists of a scene's placed enemies by kind, for the scene's own use.
class SpawnManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  std::vector<engine::Handle<engine::GameObject>> SitShooterSimple;
  std::vector<engine::Handle<engine::GameObject>> SitShooterGernades;
  std::vector<engine::Handle<engine::GameObject>> FreeAttacker;
  std::vector<engine::Handle<engine::GameObject>> StaticStandCointainer;

};

}  // namespace game
