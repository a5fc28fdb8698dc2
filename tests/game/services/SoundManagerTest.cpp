/*
 * Drives a SoundManager in a real world and reads the results from the AudioOutput subsystem,
 * which lists each played sound with its clip, source, pitch and one-shot flag. SoundScene does
 * the wiring, the fixture steps once so that the manager has started, and the tests then call it
 * directly or by method name through SendMessage. The listener volume belongs to the world and
 * outlasts a scene, while the shared manager pointer is emptied when its scene goes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Log.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

// The tests tell sounds apart by clip name, so these names must stay distinct.
const engine::AudioClip kDie{"die", 1};
const engine::AudioClip kBossHurt{"boss_hurt", 1};
const engine::AudioClip kBossDie{"boss_die", 1};
const engine::AudioClip kGrenadeThrow{"grenade_throw", 1};
const engine::AudioClip kLevelComplete{"level_complete", 2};

// One scene's sound manager with its music, its four switch buttons and its sources, each on an
// object of its own so that the played sounds name where they came from.
struct SoundScene {
  explicit SoundScene(engine::World& world) {
    managerObject = world.CreateObject("SoundManager");
    // The manager is expected to pick up this source as AUD, because both sit on the same object.
    own = managerObject->AddComponent<engine::AudioSource>();
    manager = managerObject->AddComponent<SoundManager>();
    music = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioClip{"theme", 60});
    music->SetLoop(true);
    music->SetPlayOnAwake(true);
    music->Play();
    manager->Music = music;
    manager->SoundBtnOn = world.CreateObject("SoundBtnOn");
    manager->SoundBtnOff = world.CreateObject("SoundBtnOff");
    manager->MusicBtnOn = world.CreateObject("MusicBtnOn");
    manager->MusicBtnOff = world.CreateObject("MusicBtnOff");
    manager->die = kDie;
    manager->DieAudioSource = world.CreateObject("DieSource")->AddComponent<engine::AudioSource>();
    // Both boss clips go through this one source, so only the clip tells them apart.
    manager->BossAudioSource = world.CreateObject("BossSource")->AddComponent<engine::AudioSource>();
    manager->BossHurt = kBossHurt;
    manager->BossDie = kBossDie;
    manager->GernadeThrowSound = kGrenadeThrow;
  }

  // These are borrowed from the world and must not be used once the scene is switched away or the
  // object is destroyed.
  engine::GameObject* managerObject = nullptr;
  engine::AudioSource* own = nullptr;
  SoundManager* manager = nullptr;
  engine::AudioSource* music = nullptr;
};

class SoundManagerTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  SoundManagerTest() {
    world.Step(kFrame);
    // Only what the manager plays counts, not the music starting.
    world.Subsystem<engine::AudioOutput>().Clear();
  }

  const std::vector<engine::AudioOutput::PlayedSound>& played() { return world.Subsystem<engine::AudioOutput>().played(); }

  // The order matters: the log captures from before the world exists until after it is gone, and
  // the scene needs a finished world to build itself in.
  engine::LogCapture log;
  engine::World world;
  SoundScene scene{world};
};

TEST_F(SoundManagerTest, TheFirstManagerToStartIsSharedAndTakesTheSourceOnItsOwnObject) {
  EXPECT_EQ(SoundManager::INSTANCe.get(), scene.manager);
  EXPECT_EQ(scene.manager->AUD.get(), scene.own);

  // It has a source of its own and starts normally, so only the live first manager can keep it
  // from taking over.
  engine::GameObject* second = world.CreateObject("SecondSoundManager");
  second->AddComponent<engine::AudioSource>();
  second->AddComponent<SoundManager>();
  world.Step(kFrame);
  EXPECT_EQ(SoundManager::INSTANCe.get(), scene.manager) << "a live manager is not replaced";
}

// One switch pressed after its opposite, with the state expected afterwards. A sound switch must
// leave the music enabled, and a music switch must leave the listener volume at 1.
struct SwitchCase {
  const char* name;
  const char* before;  // the opposite switch, which sets up the state the case starts from
  const char* operation;
  bool musicEnabled;
  float listenerVolume;
  // Active state of SoundBtnOn, SoundBtnOff, MusicBtnOn, MusicBtnOff afterwards.
  std::vector<bool> buttons;
};

// Makes gtest print the case's name in a failure instead of the bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SoundSwitchTest : public SoundManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, EachSwitchShowsOnlyTheButtonThatUndoesIt) {
  const SwitchCase& c = GetParam();
  // A new scene already has its music enabled and the volume at 1, so OnMusic or SoundOn alone
  // would prove nothing; pressing the opposite first gives them something to undo. SendMessage
  // looks methods up by string, so a renamed method fails here.
  ASSERT_TRUE(scene.managerObject->SendMessage(c.before));
  ASSERT_TRUE(scene.managerObject->SendMessage(c.operation)) << "bound to its button by name";

  EXPECT_EQ(scene.music->enabled(), c.musicEnabled);
  EXPECT_FLOAT_EQ(world.Subsystem<engine::AudioOutput>().listenerVolume(), c.listenerVolume);
  const std::vector<bool> buttons{scene.manager->SoundBtnOn->activeSelf(), scene.manager->SoundBtnOff->activeSelf(),
                                  scene.manager->MusicBtnOn->activeSelf(), scene.manager->MusicBtnOff->activeSelf()};
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_TRUE(log.Lines().empty());
}

// The scene creates all four buttons active and a switch touches only its own pair. SoundOff
// therefore shows SoundBtnOn, hides SoundBtnOff and leaves both music buttons on: true, false,
// true, true. The first field also becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Switches, SoundSwitchTest,
    ::testing::Values(SwitchCase{"OffMusic", "OnMusic", "OffMusic", false, 1, {true, true, true, false}},
                      SwitchCase{"OnMusic", "OffMusic", "OnMusic", true, 1, {true, true, false, true}},
                      SwitchCase{"SoundOff", "SoundOn", "SoundOff", true, 0, {true, false, true, true}},
                      SwitchCase{"SoundOn", "SoundOff", "SoundOn", true, 1, {false, true, true, true}}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, MusicOffStopsTheMusicAndOnPlaysItAgain) {
  ASSERT_TRUE(scene.music->isPlaying());
  scene.manager->OffMusic();
  EXPECT_FALSE(scene.music->isPlaying());
  // Drops what was played before, so the single entry below can only come from OnMusic.
  world.Subsystem<engine::AudioOutput>().Clear();
  scene.manager->OnMusic();
  EXPECT_TRUE(scene.music->isPlaying());
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "theme");
}

TEST_F(SoundManagerTest, TheGrenadeThrowAloneOnTheOwnSourcePlaysAtPitchTwo) {
  // The same clip runs before and after the throw on one source, giving pitches 1, 2, 1. No step
  // lies between the calls, so the pitch must be right at the moment each sound is handed over.
  scene.manager->PlaySound(kLevelComplete);
  scene.manager->QernadeThrowSound();
  scene.manager->PlaySound(kLevelComplete);

  ASSERT_EQ(played().size(), 3u);
  EXPECT_EQ(played()[0].clip, "level_complete");
  EXPECT_FLOAT_EQ(played()[0].pitch, 1);
  EXPECT_EQ(played()[1].clip, "grenade_throw");
  EXPECT_FLOAT_EQ(played()[1].pitch, 2);
  EXPECT_EQ(played()[2].clip, "level_complete");
  EXPECT_FLOAT_EQ(played()[2].pitch, 1) << "the pitch is put back after the throw";
  for (const auto& sound : played()) {
    EXPECT_EQ(sound.source, "SoundManager");
    EXPECT_TRUE(sound.oneShot);
  }
}

TEST_F(SoundManagerTest, FixedSoundsPlayOnceOnTheirOwnSources) {
  ASSERT_TRUE(scene.managerObject->SendMessage("dieSound"));
  // bossHit plays the BossHurt clip, on the source that bossDie uses as well.
  ASSERT_TRUE(scene.managerObject->SendMessage("bossHit"));
  ASSERT_TRUE(scene.managerObject->SendMessage("bossDie"));
  ASSERT_EQ(played().size(), 3u);
  EXPECT_EQ(played()[0].clip, "die");
  EXPECT_EQ(played()[0].source, "DieSource");
  EXPECT_EQ(played()[1].clip, "boss_hurt");
  EXPECT_EQ(played()[1].source, "BossSource");
  EXPECT_EQ(played()[2].clip, "boss_die");
  EXPECT_EQ(played()[2].source, "BossSource");
  for (const auto& sound : played()) EXPECT_TRUE(sound.oneShot);
}

TEST_F(SoundManagerTest, SoundSwitchedOffInOneSceneStaysOffInTheNextWhoseManagerTakesOver) {
  scene.manager->SoundOff();
  // The switch is only requested here and has taken effect after the step. From then on the
  // pointers in the fixture's scene are dead, and the test uses mission instead.
  world.RequestSceneSwitch("Mission");
  world.Step(kFrame);
  EXPECT_EQ(SoundManager::INSTANCe.get(), nullptr) << "destroyed with its scene";

  SoundScene mission(world);
  world.Step(kFrame);
  world.Subsystem<engine::AudioOutput>().Clear();
  EXPECT_EQ(SoundManager::INSTANCe.get(), mission.manager);
  mission.manager->QernadeThrowSound();
  mission.manager->PlaySound(kLevelComplete);
  EXPECT_FLOAT_EQ(world.Subsystem<engine::AudioOutput>().listenerVolume(), 0) << "both sounds are silent";
  // The sounds are still played and listed; the silence comes from the listener volume of 0, not
  // from skipped calls.
  EXPECT_EQ(played().size(), 2u);

  mission.manager->SoundOn();
  EXPECT_FLOAT_EQ(world.Subsystem<engine::AudioOutput>().listenerVolume(), 1);
}

TEST_F(SoundManagerTest, MissingReferencesAreReportedAndTheRestOfTheSwitchStillHappens) {
  // OffMusic logs one line for each empty reference, Music before MusicBtnOn, and still goes on to
  // hide MusicBtnOff.
  scene.manager->Music = nullptr;
  scene.manager->MusicBtnOn = nullptr;
  scene.manager->OffMusic();
  EXPECT_FALSE(scene.manager->MusicBtnOff->activeSelf());
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"SoundManager: Music is not set", "SoundManager: MusicBtnOn is not set"}));

  log.Clear();
  world.Destroy(scene.own);
  // Lets the destruction finish before PlaySound needs the source.
  world.Step(kFrame);
  scene.manager->PlaySound(kLevelComplete);
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"SoundManager: there is no AudioSource on \"SoundManager\""}));
}

}  // namespace
}  // namespace game
