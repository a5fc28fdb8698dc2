#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"

namespace game {

class GamePlayHandler;

// The pause panel's and result panel's buttons, on the object of the mission's GamePlayHandler:
// pause and resume, home, restart, the game's store page, and "next" after a won level, which
// for a campaign level makes the progress permanent (the next level or chapter unlocked and chosen, the progress
// event sent) and returns to the main menu. Every way out of the mission runs the next scene at
// time scale 1.
class MissionNavigation : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The game's own store page, opened by `rateus`.
  std::string storePage;

  void PauseClick();
  void ResumeClick();
  void HomeClick();
  void RestartClick();
  void NExtClick();
  void rateus();

 private:
  GamePlayHandler* Controller();
  void EnableCrosshair(bool enabled);
  void RecordWin();
  // The pass of level index `p` for the level index `won` just won; whether it finished the chapter.
  bool RecordPass(int p, int won);
  void UnlockNextLevel(int chapterIndex, int p, int won);
  void AdvanceHighlightedLevel();
  void FinishChapter(int chapterIndex);
  void SendProgressEvent(int chapterNumber, int levelNumber);
  void SetTimeScaleAndAskForAd();
};

}  // namespace game
