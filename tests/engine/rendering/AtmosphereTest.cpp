/*
 * Checks how the haze and sky for a camera are worked out from the fogs and skies in a world. The
 * fixture makes one camera with a known background, and each test adds or switches off components
 * and asks for the result again. The camera's background stands in as the haze colour when no live
 * fog is found, while the sky has a value only with an enabled Sky.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Atmosphere.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Fog.h"
#include "engine/rendering/Sky.h"

namespace engine {
namespace {

constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

class AtmosphereTest : public ::testing::Test {
 protected:
  AtmosphereTest() {
    camera = world.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(kBackground);
  }
  Fog* AddFog(const std::string& name, float density, Color color, GameObject* parent = nullptr) {
    Fog* fog = world.CreateObject(name, parent)->AddComponent<Fog>();
    fog->SetDensity(density);
    fog->SetColor(color);
    return fog;
  }
  // Computes the result afresh on each call, so a component switched on or off shows without a
  // world step.
  Atmosphere Now() const { return Atmosphere::Of(world, *camera); }

  // Declared before the world and so destroyed after it.
  LogCapture log;
  World world;
  Camera* camera = nullptr;
};

TEST_F(AtmosphereTest, WithoutFogOrSkyTheHazeTakesTheBackgroundAndTheSkyStaysFlat) {
  const Atmosphere atmosphere = Now();
  EXPECT_EQ(atmosphere.fogDensity, Fog::kDefaultDensity);
  EXPECT_EQ(atmosphere.fogColor, kBackground);
  EXPECT_FALSE(atmosphere.sky.has_value());
}

TEST_F(AtmosphereTest, TheFirstLiveFogInHierarchyOrderSetsTheHaze) {
  GameObject* hidden = world.CreateObject("Hidden");
  AddFog("InHidden", 0.5f, Color::Black(), hidden);
  Fog* disabled = AddFog("Disabled", 0.3f, Color::White());
  Fog* nested = AddFog("Nested", 0.02f, Color{0.7f, 0.6f, 0.5f, 1}, world.CreateObject("Level"));
  AddFog("Later", 0.9f, Color::White());
  hidden->SetActive(false);
  disabled->SetEnabled(false);

  EXPECT_EQ(Now().fogDensity, 0.02f) << "inactive objects and disabled fogs are passed over";
  EXPECT_EQ(Now().fogColor, (Color{0.7f, 0.6f, 0.5f, 1}));

  nested->gameObject().parent()->SetActive(false);
  // "Nested" went with "Level" and "Disabled" is still off, which leaves "Later" at 0.9. Once
  // enabled, "Disabled" wins with 0.3 because it was created before "Later".
  EXPECT_EQ(Now().fogDensity, 0.9f) << "hidden with its parent";
  disabled->SetEnabled(true);
  EXPECT_EQ(Now().fogDensity, 0.3f);
}

TEST_F(AtmosphereTest, ASkyGivesItsGradientWhileItIsEnabled) {
  Sky* sky = world.CreateObject("Sky")->AddComponent<Sky>();
  sky->SetHorizonColor(Color::White());
  sky->SetZenithColor(Color{0, 0, 1, 1});
  ASSERT_TRUE(Now().sky.has_value());
  EXPECT_EQ(Now().sky->horizon, Color::White());
  EXPECT_EQ(Now().sky->zenith, (Color{0, 0, 1, 1}));
  EXPECT_EQ(Now().fogColor, kBackground) << "the sky leaves the default haze alone";

  sky->SetEnabled(false);
  EXPECT_FALSE(Now().sky.has_value());
}

}  // namespace
}  // namespace engine
