#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Dresses the menu's soldier in the chosen glasses and outfit, as far as the player owns them.
// The outfit goes onto the shared material of the shape on `Mat`, so every soldier drawn with
// that material (the one in the mission too) wears it.
class UpdateCharacter : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The menu's soldier, reached by the wardrobe.
  static inline engine::Handle<UpdateCharacter> INStanc;

  // One pair of glasses on the model per glasses item, index-aligned with the wardrobe.
  std::vector<engine::Handle<engine::GameObject>> Glasses;
  // Carries the shape whose shared material the outfit dresses.
  engine::Handle<engine::GameObject> Mat;
  // The picture of each outfit, index-aligned with the wardrobe.
  std::vector<std::string> PlayerDress;

  void UpdatePlayerDressGlasses();

  void Start() override;

 private:
  void WearGlasses();
  void WearOutfit();
};

}  // namespace game
