/*
 * Checks the caption line that SoundCaptions writes into a Text when certain clips are played. A
 * clip is matched by name, its words are there after the next frame, and they go after two seconds
 * of real time. The captions setting is changed through GameSettings and takes effect within a
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SoundCaptions.h"

namespace game {
namespace {

// At a tenth of a second per frame, 25 frames make 2.5 s, which is past a caption's two seconds.
constexpr double kFrame = 0.1;

class SoundCaptionsTest : public ::testing::Test {
 protected:
  SoundCaptionsTest() {
    engine::GameObject* line = world.CreateObject("SoundCaptions");
    caption = line->AddComponent<engine::Text>();
    line->AddComponent<SoundCaptions>()->Caption = caption;
    source = world.CreateObject("Source")->AddComponent<engine::AudioSource>();
  }

  void Captions(bool on) {
    // Starts from the current values so that only the captions setting changes.
    engine::PlayerSettings settings = world.Subsystem<GameSettings>().values();
    settings.captions = on;
    world.Subsystem<GameSettings>().Change(settings);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::Text* caption = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(SoundCaptionsTest, ACaptionedSoundShowsItsLineForTwoSecondsOfRealTime) {
  Captions(true);
  struct Case {
    const char* clip;
    const char* shown;
  };
  // gunshot stands for a clip without a caption: the line stays empty.
  const Case cases[] = {{"grenade_throw", "grenade!"}, {"sniper_shot", "sniper shot"}, {"gunshot", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    source->PlayOneShot(engine::AudioClip{c.clip, 0.5f});
    Frames(1);
    EXPECT_EQ(caption->text(), c.shown);
    Frames(25);
    EXPECT_EQ(caption->text(), "");
  }
  source->PlayOneShot(engine::AudioClip{"sniper_shot", 0.5f});
  world.SetTimeScale(0);
  Frames(1);
  EXPECT_EQ(caption->text(), "sniper shot") << "a paused game shows it too";
  Frames(25);
  EXPECT_EQ(caption->text(), "") << "and takes it away in real time";
}

TEST_F(SoundCaptionsTest, WithCaptionsOffNothingIsShownAndTurningThemOffClearsTheLine) {
  source->PlayOneShot(engine::AudioClip{"grenade_throw", 0.5f});
  Frames(1);
  EXPECT_EQ(caption->text(), "");
  Captions(true);
  source->PlayOneShot(engine::AudioClip{"grenade_throw", 0.5f});
  Frames(1);
  EXPECT_EQ(caption->text(), "grenade!");
  // Only one frame has passed since the caption appeared, so its time cannot have run out; the
  // setting must clear it.
  Captions(false);
  Frames(1);
  EXPECT_EQ(caption->text(), "");
}

}  // namespace
}  // namespace game
