#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

namespace game {

// The scene's music source and the game's one-shot sounds (deaths, the grenade throw, the boss,
// the mission result), with the four buttons that switch music and all sound on and off. The
// music switch acts on this scene's music source only; the sound switch sets the world's
// listener volume, which stays across scene changes. Nothing is stored.
class SoundManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The shared sound manager of the current scene.
  static inline engine::Handle<SoundManager> INSTANCe;
  engine::Handle<engine::AudioSource> Music;
  // Shown while sound is off.
  engine::Handle<engine::GameObject> SoundBtnOn;
  // Shown while music is off.
  engine::Handle<engine::GameObject> MusicBtnOn;
  // Shown while sound is on.
  engine::Handle<engine::GameObject> SoundBtnOff;
  // Shown while music is on.
  engine::Handle<engine::GameObject> MusicBtnOff;
  engine::AudioClip die;
  engine::Handle<engine::AudioSource> DieAudioSource;
  engine::Handle<engine::AudioSource> BossAudioSource;
  engine::AudioClip BossHurt;
  engine::AudioClip BossDie;
  // The audio source on the manager's own object, taken when it starts.
  engine::Handle<engine::AudioSource> AUD;
  engine::AudioClip GernadeThrowSound;

  // Plays `clip` once on the manager's own source, on top of whatever it plays.
  void PlaySound(const engine::AudioClip& clip);
  void dieSound();
  // Plays the throw on the own source at pitch 2, then gives the source its pitch back.
  void QernadeThrowSound();
  void bossHit();
  void bossDie();
  void OffMusic();
  void OnMusic();
  void SoundOn();
  void SoundOff();

  void Start() override;

 private:
  engine::AudioSource* OwnSource();
  static void PlayOnce(const engine::Handle<engine::AudioSource>& source, std::string_view sourceField,
                       const engine::AudioClip& clip);
  static void ShowButton(const engine::Handle<engine::GameObject>& button, std::string_view field, bool shown);
};

}  // namespace game
