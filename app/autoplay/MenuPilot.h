#pragma once

#include <string>

#include "app/autoplay/BotHands.h"
#include "app/autoplay/GunShopPilot.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// The bot's way through the menus, at a person's pace (one press every half second of game
// time): it accepts the consent and the privacy notice, gives its name, opens the campaign and on
// the boards picks the last unlocked chapter and its last unlocked level (the first one not yet
// won), then presses Play. When the stored energy runs short it takes the menu's rewarded-ad
// energy offer; before the boards, each visit to the menu goes through the gun shop once.
class MenuPilot {
 public:
  MenuPilot(engine::World& world, std::string name) : world_(world), hands_(world), name_(std::move(name)) {}

  void Step(double seconds);
  // Play presses that left the bot on the boards, one after the other (a level that cannot start).
  int refusedPlays() const { return refusedPlays_; }
  void ForgetRefusedPlays() { refusedPlays_ = 0; }

 private:
  bool Act();
  bool OnMainMenu();
  bool OnBoards();
  bool PickLastUnlocked(const std::string& prefix, const std::string& go);

  engine::World& world_;
  BotHands hands_;
  GunShopPilot shop_{world_, hands_};
  std::string name_;
  double untilNextPress_ = 0;
  int refusedPlays_ = 0;
  bool askedForEnergy_ = false;
};

}  // namespace app
