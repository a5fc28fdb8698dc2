/*
 * Types a chapter's objective into a text, one character at a time. OnEnable reads the chapter
 * index from the preferences, checks it and starts TypeText under the name kRoutine; TypeText
 * calls RandomizeSE for the clicks. Skip stops the routine by that same name, so the two must go
 * on sharing it.
 */
#include "game/ui/TypeWriterEffects.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/media/AudioClipReader.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/Keys.h"
#include "game/ui/Utf8Prefix.h"

namespace game {

void TypeWriterEffects::Describe(engine::ComponentType::Builder& type) {
  type.Field<&TypeWriterEffects::AsynchronusScreen>("AsynchronusScreen")
      .Field<&TypeWriterEffects::LevelNumberTxt>("LevelNumberTxt")
      .Field<&TypeWriterEffects::LevelObjectiveText>("LevelObjectiveText")
      .Field<&TypeWriterEffects::LevelsDescription>("LevelsDescription")
      .Field<&TypeWriterEffects::efxSource>("efxSource")
      .Field<&TypeWriterEffects::typeSound1>("typeSound1")
      .Field<&TypeWriterEffects::typeSound2>("typeSound2")
      .Field<&TypeWriterEffects::SoundPlay>("SoundPlay")
      .Field<&TypeWriterEffects::letterPause>("letterPause")
      .Min(0)
      .Field<&TypeWriterEffects::lowPitchRange>("lowPitchRange")
      .Finite()
      .Field<&TypeWriterEffects::highPitchRange>("highPitchRange")
      .Finite()
      .Operation<&TypeWriterEffects::PlayGame>("PlayGame");
}

void TypeWriterEffects::OnEnable() {
  const int chapter = world()->prefs().GetInt(keys::kCurrentChapNo);
  // The stored index need not fit the list set in the scene: with five objectives 0 to 4 pass, and
  // an empty list refuses every index.
  if (chapter < 0 || static_cast<std::size_t>(chapter) >= LevelsDescription.size()) {
    engine::log::Error("TypeWriterEffects: no objective for chapter index " + std::to_string(chapter));
    return;
  }
  if (!LevelObjectiveText) {
    engine::log::Error("TypeWriterEffects: LevelObjectiveText is not set");
    return;
  }
  StartRoutine(kRoutine, TypeText(LevelObjectiveText, LevelsDescription[chapter]));
}

// Both parameters are taken by value, because a coroutine keeps such copies in its frame; a
// reference to a list entry could dangle across the waits.
engine::Routine TypeWriterEffects::TypeText(engine::Handle<engine::Text> widget, std::string message) {
  widget->SetText("");
  if (!isWriting) co_return;
  const std::size_t characters = CharacterCount(message);
  // Counts with CharacterCount instead of the string's size, to match CharacterPrefix. "Go!" is
  // shown as "G", "Go" and "Go!".
  for (std::size_t n = 1; n <= characters; ++n) {
    // The text can be destroyed during a wait, so the handle is tested again before each
    // character.
    if (!widget) co_return;
    widget->SetText(std::string(CharacterPrefix(message, n)));
    // Clicks need both clips named and SoundPlay on; with one clip missing the typing is silent.
    if (!typeSound1.name.empty() && !typeSound2.name.empty() && SoundPlay) RandomizeSE({typeSound1, typeSound2});
    co_await engine::Wait(letterPause);
  }
}

void TypeWriterEffects::RandomizeSE(const std::vector<engine::AudioClip>& clips) {
  if (clips.empty()) return;
  if (!efxSource) {
    engine::log::Error("TypeWriterEffects: efxSource is not set");
    return;
  }
  engine::Random& random = world()->random();
  // The result indexes `clips` directly, so this relies on Range leaving out its upper end: two
  // clips give 0 or 1.
  const int index = random.Range(0, static_cast<int>(clips.size()));
  efxSource->SetPitch(random.Range(lowPitchRange, highPitchRange));
  efxSource->PlayOneShot(clips[index]);
}

// One routine types at a time on this component, so stopping it by name ends the typing into
// `widget` whichever message it was.
void TypeWriterEffects::Skip(engine::Text& widget, const std::string& message) {
  // Stopping has to come before the text is set, or the next typing step would replace the full
  // message with a prefix. For another widget the typing goes on.
  if (LevelObjectiveText.get() == &widget) StopRoutine(kRoutine);
  widget.SetText("");
  widget.SetText(message);
}

}  // namespace game
