#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the stored medkit and grenade counts on any screen, and makes the first-start grant of
// 10 of each the first time any instance starts in an installation.
class GetStats : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The first instance to start while none is registered.
  static inline engine::Handle<GetStats> Instance;

  // Which counts this instance shows.
  bool GetCurrentGrenades = false;
  bool GetCurrentMedKits = false;
  engine::Handle<engine::Text> TextMedKitCount;
  engine::Handle<engine::Text> GrenadesCount;
  // Scene data that no operation uses; listed so that scene files may set it.
  engine::Handle<engine::GameObject> Player;

  void Start() override;

  // The first-start grant, then the counts.
  void UpdateStats();
  // The counts only, after a medkit or a grenade has been used.
  void UpdateUi();
};

}  // namespace game
