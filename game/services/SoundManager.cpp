/*
 * Plays one-shot sounds and switches music and sound. Death and boss clips play on sources set as
 * fields, while PlaySound and the grenade throw use the source on the manager's own object, cached
 * in AUD. A missing source or button is logged and skipped, so one unset field does not stop the
 * remaining steps of a switch. The on and off methods mirror each other, showing one button of a
 * pair and hiding the other.
 */
#include "game/services/SoundManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioClipReader.h"
#include "engine/media/AudioOutput.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"

namespace game {
namespace {

void ReportUnset(std::string_view field) {
  engine::log::Error("SoundManager: " + std::string(field) + " is not set");
}

}  // namespace

void SoundManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SoundManager::Music>("Music")
      .Field<&SoundManager::SoundBtnOn>("SoundBtnOn")
      .Field<&SoundManager::MusicBtnOn>("MusicBtnOn")
      .Field<&SoundManager::SoundBtnOff>("SoundBtnOff")
      .Field<&SoundManager::MusicBtnOff>("MusicBtnOff")
      .Field<&SoundManager::die>("die")
      .Field<&SoundManager::DieAudioSource>("DieAudioSource")
      .Field<&SoundManager::BossAudioSource>("BossAudioSource")
      .Field<&SoundManager::BossHurt>("BossHurt")
      .Field<&SoundManager::BossDie>("BossDie")
      .Field<&SoundManager::GernadeThrowSound>("GernadeThrowSound")
      .Operation<&SoundManager::dieSound>("dieSound")
      .Operation<&SoundManager::QernadeThrowSound>("QernadeThrowSound")
      .Operation<&SoundManager::bossHit>("bossHit")
      .Operation<&SoundManager::bossDie>("bossDie")
      .Operation<&SoundManager::OffMusic>("OffMusic")
      .Operation<&SoundManager::OnMusic>("OnMusic")
      .Operation<&SoundManager::SoundOn>("SoundOn")
      .Operation<&SoundManager::SoundOff>("SoundOff");
}

void SoundManager::Start() {
  // The result is not used, so a manager that does not get the shared slot stays in the scene.
  engine::RegisterSharedInstance(INSTANCe, this);
  AUD = gameObject().GetComponent<engine::AudioSource>();
}

// Looks the source up afresh on each call, so PlaySound does not depend on Start having run. The
// lookup also renews AUD for QernadeThrowSound; null is returned after the error is logged.
engine::AudioSource* SoundManager::OwnSource() {
  AUD = gameObject().GetComponent<engine::AudioSource>();
  if (!AUD) engine::log::Error("SoundManager: there is no AudioSource on \"" + gameObject().name() + "\"");
  return AUD.get();
}

void SoundManager::PlayOnce(const engine::Handle<engine::AudioSource>& source, std::string_view sourceField,
                            const engine::AudioClip& clip) {
  if (!source) {
    ReportUnset(sourceField);
    return;
  }
  source->PlayOneShot(clip);
}

void SoundManager::ShowButton(const engine::Handle<engine::GameObject>& button, std::string_view field, bool shown) {
  if (!button) {
    ReportUnset(field);
    return;
  }
  button->SetActive(shown);
}

void SoundManager::PlaySound(const engine::AudioClip& clip) {
  if (engine::AudioSource* own = OwnSource()) own->PlayOneShot(clip);
}

void SoundManager::dieSound() { PlayOnce(DieAudioSource, "DieAudioSource", die); }

void SoundManager::QernadeThrowSound() {
  // Uses AUD as Start or OwnSource last left it and makes no lookup of its own.
  if (!AUD) {
    ReportUnset("AUD");
    return;
  }
  // The throw plays an octave up; the sounds after it must not.
  const float pitch = AUD->pitch();
  AUD->SetPitch(2);
  AUD->PlayOneShot(GernadeThrowSound);
  // Restores the saved value, not a fixed 1: a source set to 0.9 goes to 2 for the call and back
  // to 0.9.
  AUD->SetPitch(pitch);
}

void SoundManager::bossHit() { PlayOnce(BossAudioSource, "BossAudioSource", BossHurt); }

void SoundManager::bossDie() { PlayOnce(BossAudioSource, "BossAudioSource", BossDie); }

void SoundManager::OffMusic() {
  if (Music) {
    // Switches the component off and leaves its volume alone. The buttons below change even if
    // Music is unset.
    Music->SetEnabled(false);
  } else {
    ReportUnset("Music");
  }
  ShowButton(MusicBtnOff, "MusicBtnOff", false);
  ShowButton(MusicBtnOn, "MusicBtnOn", true);
}

void SoundManager::OnMusic() {
  if (Music) {
    Music->SetEnabled(true);
  } else {
    ReportUnset("Music");
  }
  ShowButton(MusicBtnOff, "MusicBtnOff", true);
  ShowButton(MusicBtnOn, "MusicBtnOn", false);
}

void SoundManager::SoundOff() {
  // Leaves Music's enabled state alone, so after SoundOn the music is heard again only if its own
  // switch is still on.
  world()->Subsystem<engine::AudioOutput>().SetListenerVolume(0);
  ShowButton(SoundBtnOn, "SoundBtnOn", true);
  ShowButton(SoundBtnOff, "SoundBtnOff", false);
}

void SoundManager::SoundOn() {
  // Sets full volume, not the level from before SoundOff: a listener that was at 0.5 comes back at
  // 1.
  world()->Subsystem<engine::AudioOutput>().SetListenerVolume(1);
  ShowButton(SoundBtnOn, "SoundBtnOn", false);
  ShowButton(SoundBtnOff, "SoundBtnOff", true);
}

}  // namespace game
