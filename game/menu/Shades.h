#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Puts a character model's chosen glasses on and takes them off. Both lists are indexed by
// glasses item: each item may show in two places of the model.
class Shades : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  std::vector<engine::Handle<engine::GameObject>> Shadess;
  std::vector<engine::Handle<engine::GameObject>> Glasses;

  // Shows the selected pair, only when the player owns it: the wardrobe lets the player look at
  // glasses not yet bought, and those must not be worn.
  void ShadesOn();
  // Hides every pair of both lists.
  void ShadesOff();
};

}  // namespace game
