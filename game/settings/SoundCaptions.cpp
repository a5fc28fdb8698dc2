/*
 * Puts a line of text on screen for the clips found in a small table. Each LateUpdate goes through
 * the sounds played since the last one, shows the newest that has a caption, and blanks the line
 * once its time is up or captions are switched off.
 */
#include "game/settings/SoundCaptions.h"

#include <array>
#include <utility>

#include "engine/core/World.h"
#include "engine/media/AudioOutput.h"
#include "engine/scenes/FieldWriters.h"
#include "game/settings/GameSettings.h"

namespace game {

void SoundCaptions::Describe(engine::ComponentType::Builder& type) {
  type.Field<&SoundCaptions::Caption>("Caption");
}

std::string_view SoundCaptions::CaptionFor(std::string_view clip) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kCaptions{{
      {"grenade_throw", "grenade!"},
      {"sniper_shot", "sniper shot"},
      {"explosion", "explosion"},
      {"boss_hurt", "boss hit"},
      {"boss_death", "boss down"},
  }};
  for (const auto& [name, caption] : kCaptions) {
    if (name == clip) return caption;
  }
  return {};
}

void SoundCaptions::LateUpdate() {
  const auto& played = world()->Subsystem<engine::AudioOutput>().played();
  // A list shorter than the count was cleared in the meantime, so reading starts again at its
  // first entry.
  if (played.size() < seen_) seen_ = 0;
  const double now = time().unscaledTime;
  const bool shown = world()->Subsystem<GameSettings>().values().captions;
  for (; seen_ < played.size(); ++seen_) {
    const std::string_view caption = CaptionFor(played[seen_].clip);
    // Skipped entries still count as seen, so switching captions on later brings up no old sounds.
    if (!shown || caption.empty() || !Caption) continue;
    Caption->SetText(std::string(caption));
    shownUntil_ = now + kSeconds;
  }
  if (Caption && !Caption->text().empty() && (!shown || engine::HasReached(now, shownUntil_))) Caption->SetText("");
}

}  // namespace game
