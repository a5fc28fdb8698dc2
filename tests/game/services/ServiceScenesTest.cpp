/*
 * Builds a small scene from JSON and checks that each service component's fields receive the
 * values written under their names. Component types and clips are registered first, then the text
 * is parsed, the builder turns it into objects, and the finished roots are inspected. The scene
 * covers plain strings, a flag, an enum given by name, clips, and references to other objects or
 * their components.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "game/GameComponents.h"
#include "game/services/Admob_Manager_7_4_0.h"
#include "game/services/FirebaseHandler.h"
#include "game/services/SoundManager.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The service components as a scene file sets them up.
TEST(ServiceScenesTest, SceneFilesSetTheServiceComponentsByTheirFieldNames) {
  engine::LogCapture log;
  testsupport::TempFolder folder;
  engine::ContentLibrary content(folder.path());
  RegisterGameComponents(content.components());
  // The scene names these clips with a clip: prefix, so they are added to the library before the
  // builder runs.
  for (const char* clip : {"die", "boss_hurt", "boss_die", "grenade"}) content.clips().Add(clip, 1);

  engine::SceneJson document;
  engine::SceneError error;
  // In the references, # starts an object's path, / steps down to a child, and :AudioSource picks
  // a component on the object found. Without that last part the field receives the object itself,
  // as SoundBtnOn does.
  ASSERT_TRUE(engine::ParseJson(R"({"objects": [
    {"name": "AdManager", "components": [{"type": "Admob_Manager_7_4_0", "AdmobAppKey": "app-key",
      "AdmobBanner_Key": "b", "AdmobInterstitial_Key": "i", "AdmobRewarded_Key": "r", "AdmobAOA_Key": "a",
      "debugMode": true, "adPosition_Admob": "TopRight"}]},
    {"name": "Analytics", "components": [{"type": "FirebaseHandler", "isDataCollected": true}]},
    {"name": "Music", "components": [{"type": "AudioSource"}]},
    {"name": "Sources", "components": [{"type": "AudioSource"}]},
    {"name": "Buttons",
     "children": [{"name": "SoundOn"}, {"name": "SoundOff"}, {"name": "MusicOn"}, {"name": "MusicOff"}]},
    {"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "SoundManager", "Music": "#Music:AudioSource",
      "SoundBtnOn": "#Buttons/SoundOn", "SoundBtnOff": "#Buttons/SoundOff", "MusicBtnOn": "#Buttons/MusicOn",
      "MusicBtnOff": "#Buttons/MusicOff", "die": "clip:die", "DieAudioSource": "#Sources:AudioSource",
      "BossAudioSource": "#Sources:AudioSource", "BossHurt": "clip:boss_hurt", "BossDie": "clip:boss_die",
      "GernadeThrowSound": "clip:grenade"}]}
  ]})",
                                document, error));
  engine::SceneBuilder builder(content, "services.json", std::move(document));
  builder.Run();
  ASSERT_FALSE(builder.failed()) << builder.error().message;
  // The raw pointers taken below point into these objects, so roots has to stay in scope until the
  // last check.
  const std::vector<std::shared_ptr<engine::GameObject>> roots = builder.TakeRoots();
  // Roots keep the order of the file, from AdManager at 0 to Sound at 5. The four buttons are
  // children of Buttons and are not counted.
  ASSERT_EQ(roots.size(), 6u);

  const auto* ads = roots[0]->GetComponent<Admob_Manager_7_4_0>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->AdmobAppKey, "app-key");
  // Each key has its own letter, so joining them in a fixed order checks all four at once: two
  // swapped keys would give something like "ibra".
  EXPECT_EQ(ads->AdmobBanner_Key + ads->AdmobInterstitial_Key + ads->AdmobRewarded_Key + ads->AdmobAOA_Key, "bira");
  EXPECT_TRUE(ads->debugMode);
  EXPECT_EQ(ads->adPosition_Admob, sdk::AdPosition::TopRight);
  EXPECT_TRUE(roots[1]->GetComponent<FirebaseHandler>()->isDataCollected);

  const auto* sound = roots[5]->GetComponent<SoundManager>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(&sound->Music->gameObject(), roots[2].get());
  EXPECT_EQ(sound->SoundBtnOn.get(), roots[4]->FindChild("SoundOn"));
  EXPECT_EQ(sound->SoundBtnOff.get(), roots[4]->FindChild("SoundOff"));
  EXPECT_EQ(sound->MusicBtnOn.get(), roots[4]->FindChild("MusicOn"));
  EXPECT_EQ(sound->MusicBtnOff.get(), roots[4]->FindChild("MusicOff"));
  EXPECT_EQ(&sound->DieAudioSource->gameObject(), roots[3].get());
  // Both fields name the AudioSource on Sources, and they must resolve to that one component, not
  // to two copies.
  EXPECT_EQ(sound->BossAudioSource.get(), sound->DieAudioSource.get());
  // The same joining check for the clips, whose names must come out in the order die, boss_hurt,
  // boss_die, grenade.
  EXPECT_EQ(sound->die.name + sound->BossHurt.name + sound->BossDie.name + sound->GernadeThrowSound.name,
            "dieboss_hurtboss_diegrenade");
}

}  // namespace
}  // namespace game
