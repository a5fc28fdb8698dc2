#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "framework/FightBrain.h"
#include "framework/FightState.h"

namespace game {

// The game's kinds of enemy on the framework's fighting brain, chosen by flags on the template:
// a static shooter (`StaticEnemy`) holds its spot for good and bobs behind it, standing for five
// seconds, ducking at the tenth and starting again at the fifteenth; a stand-and-shoot grenadier
// (`IsStandShootGernade`) or a sniper (`IsSniper`) keeps its position instead of running for
// cover; a free attacker (`fREEATTACKER`) goes at the player when it finds no cover instead of
// retreating. Other enemies keep a position only until they reach it and then stand and fight.
class SoldierBrain : public framework::FightBrain {
 public:
  // Seconds of the crouch cycle at which the enemy stands, ducks and starts again.
  static constexpr float kStandUntil = 5;
  static constexpr float kCrouchFrom = 10;
  static constexpr float kCrouchUntil = 11;
  static constexpr float kCycleEnd = 15;
  // How long a non-static enemy stays at a position it reached before it stands and fights.
  static constexpr float kSettleTime = 0.1f;

  // Scene-file fields: the framework's, "fREEATTACKER", "IsSitShootGernade",
  // "IsStandShootGernade", "StaticEnemy", "IsSniper" and "CanLeavE".
  static void Describe(engine::ComponentType::Builder& type);

  bool fREEATTACKER = false;
  // Read by no rule; kept so that templates may carry it.
  bool IsSitShootGernade = false;
  bool IsStandShootGernade = false;
  bool StaticEnemy = false;
  bool IsSniper = false;
  // Read by no rule.
  bool CanLeavE = true;

  // The crouch cycle's clock, "_DummyTime" (the C++ name may not begin with an underscore and a
  // capital): seconds counted every update, reset at the cycle's end.
  float DummyTime() const { return DummyTime_; }

 protected:
  void OnBrainUpdate() override;
  bool OnFirstDecision() override;
  bool OnNewThreat(engine::GameObject* previous) override;
  bool OnKeepPositionStep() override;
  void OnTakeCoverStep() override;
  void OnSwitchCoverStep() override;
  void OnStateEntered(framework::FightState previous) override;

 private:
  // Keeps its position instead of taking cover.
  bool HoldsPosition() const { return IsStandShootGernade || IsSniper; }
  // Steps 3 and 4 of a keep-position frame with a threat.
  void FightFromPosition();
  void CrouchCycle();

  float DummyTime_ = 0;
  bool coverSearchReported_ = false;
};

}  // namespace game
