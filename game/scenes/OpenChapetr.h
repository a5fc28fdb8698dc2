#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Opens the panel of the current chapter once, when it starts: the entry of `Chapter` at the
// stored "CurrentChapNo" (absent reads 0). Other panels are left as they are.
class OpenChapetr : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // One panel per chapter index.
  std::vector<engine::Handle<engine::GameObject>> Chapter;

  void Start() override;
};

}  // namespace game
