#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// Types the objective of the stored chapter ("CurrentChapNo") into `LevelObjectiveText`, one
// character every `letterPause` seconds of game time, each with a typing click of random pitch.
class TypeWriterEffects : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // Set in the scene; nothing here uses them.
  engine::Handle<engine::GameObject> AsynchronusScreen;
  engine::Handle<engine::Text> LevelNumberTxt;
  engine::Handle<engine::Text> LevelObjectiveText;
  // One objective per chapter index.
  std::vector<std::string> LevelsDescription;
  engine::Handle<engine::AudioSource> efxSource;
  engine::AudioClip typeSound1;
  engine::AudioClip typeSound2;
  bool SoundPlay = true;
  float letterPause = 0.2f;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  // Plays one of `clips`, picked at random, once on `efxSource` at a random pitch.
  void RandomizeSE(const std::vector<engine::AudioClip>& clips);
  // Ends the typing into `widget` and shows the whole `message`.
  void Skip(engine::Text& widget, const std::string& message);
  // Bound to a button; does nothing.
  void PlayGame() {}

  void OnEnable() override;

 private:
  static constexpr const char* kRoutine = "TypeText";
  engine::Routine TypeText(engine::Handle<engine::Text> widget, std::string message);

  bool isWriting = true;
};

}  // namespace game
