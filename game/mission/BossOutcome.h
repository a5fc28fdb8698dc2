#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

// On the boss: tells the running mission when the boss is gone, dead or fleeing, so that every
// scene with a boss ends with the boss banner and the win, whatever its mode. The campaign's boss
// levels learn of a flight from the kill-target latch too; the mission's end runs once either way.
class BossOutcome : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  void Update() override;

 private:
  void Report(const char* operation);

  bool reported_ = false;
  bool agentMissingLogged_ = false;
};

}  // namespace game
