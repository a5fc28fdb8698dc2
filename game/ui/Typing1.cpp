/*
 * Types a level's briefing into the text on the own object. Awake takes the text, Start picks the
 * briefing by the stored level, and Typer puts message and delay into members before starting
 * TypeIn, which shows growing prefixes through Show. The routines read those members as they run,
 * so a later Typer call also changes what a running typing shows.
 */
#include "game/ui/Typing1.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/Keys.h"
#include "game/ui/Utf8Prefix.h"

namespace game {

void Typing1::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Typing1::message>("message")
      .Field<&Typing1::startdelay>("startdelay")
      .Min(0)
      .Field<&Typing1::typingDelay>("typingDelay")
      .Min(0)
      .Field<&Typing1::ChapBreafing>("ChapBreafing")
      .Operation<&Typing1::dummyTyping>("dummyTyping");
}

// Taken here so that the text is at hand before Start begins the typing; if there is none, Show
// does nothing.
void Typing1::Awake() { textComp = gameObject().GetComponent<engine::Text>(); }

void Typing1::Start() {
  const engine::PreferenceStore& prefs = world()->prefs();
  ChapterNo = prefs.GetInt(keys::kChapNo);
  LevelNo = prefs.GetInt(keys::kCurrentLevell);
  // With three briefings the levels 0 to 2 pass; for any other no typing starts.
  if (LevelNo < 0 || static_cast<std::size_t>(LevelNo) >= ChapBreafing.size()) {
    engine::log::Error("Typing1: no briefing for level index " + std::to_string(LevelNo));
    return;
  }
  Typer2(ChapBreafing[LevelNo], startdelay);
}

void Typing1::Typer(const std::string& text, float delay) {
  message = text;
  startdelay = delay;
  StartRoutine(TypeIn());
}

void Typing1::dummyTyping(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ChapBreafing.size()) {
    engine::log::Error("Typing1: no briefing at index " + std::to_string(index));
    return;
  }
  Typer(ChapBreafing[index], kDummyDelay);
}

void Typing1::Show(std::size_t characters) {
  if (textComp) textComp->SetText(std::string(CharacterPrefix(message, characters)));
}

engine::Routine Typing1::TypeIn() {
  co_await engine::Wait(startdelay);
  // Starts at 0 to clear the old text first, so "Hi" takes three steps: empty, "H", "Hi". The
  // total is fixed when the loop begins.
  for (std::size_t n = 0, total = CharacterCount(message); n <= total; ++n) {
    Show(n);
    co_await engine::Wait(typingDelay);
  }
  StartRoutine("clearText", clearText());
}

engine::Routine Typing1::TypeOff() {
  // The test comes before the decrement, so the unsigned count reaches 0 in the body without
  // wrapping: for "Hi" n starts at 3 and shows 2, 1 and 0 characters.
  for (std::size_t n = CharacterCount(message) + 1; n-- > 0;) {
    Show(n);
    co_await engine::Wait(typingDelay);
  }
}

// The briefing stays shown once typed; the wait only marks that the typing has settled.
engine::Routine Typing1::clearText() { co_await engine::Wait(kClearSeconds); }

}  // namespace game
