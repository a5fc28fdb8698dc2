#pragma once

#include <string>

#include "app/autoplay/BotHands.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// One visit to the main menu's gun shop, a press at a time, as a player shops: open it, and for
// each category choose its tab, browse with Next to the last gun, then walk back with Previous to
// the best gun worth having: the first one already owned is selected, the first one not owned
// whose shown price the stored coins cover is bought and selected. Then Back to the mode panel.
// A control that cannot be pressed ends the visit, so a menu without a shop holds nothing up.
class GunShopPilot {
 public:
  GunShopPilot(engine::World& world, BotHands& hands) : world_(world), hands_(hands) {}

  // One press towards the end of the visit; false when it presses nothing.
  bool Act();
  bool done() const { return phase_ == Phase::kDone; }
  // Makes the next menu visit shop again.
  void Reset();

 private:
  enum class Phase { kOpen, kTab, kToLast, kChoose, kSelect, kBack, kDone };

  bool ToLast();
  bool Choose();
  bool NextCategory();
  bool Leave();
  std::string ShownName() const;
  bool CanAffordShown() const;

  engine::World& world_;
  BotHands& hands_;
  Phase phase_ = Phase::kOpen;
  int category_ = 0;
  // The gun shown before the last browse press: no change means the end of the list.
  std::string lastName_;
};

}  // namespace app
