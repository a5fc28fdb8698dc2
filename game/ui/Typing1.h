#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// Types the briefing of the stored level ("CurrentLevell") into the text on its own object after
// `startdelay` seconds of game time, one more character every `typingDelay` seconds.
class Typing1 : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  static constexpr double kClearSeconds = 7;
  static constexpr float kDummyDelay = 0.1f;

  std::string message = "Hello World";
  float startdelay = 2;
  float typingDelay = 0.001f;
  // One briefing per level index.
  std::vector<std::string> ChapBreafing;

  // Types `text` after `delay` seconds; the delay stays for later typings. A typing already
  // running goes on beside it.
  void Typer(const std::string& text, float delay);
  void Typer2(const std::string& text, float delay) { Typer(text, delay); }
  // Types briefing `index` after 0.1 seconds.
  void dummyTyping(int index);
  engine::Routine TypeIn();
  engine::Routine TypeOff();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine clearText();
  void Show(std::size_t characters);

  engine::Handle<engine::Text> textComp;
  int ChapterNo = 0;
  int LevelNo = 0;
};

}  // namespace game
