/*
 * Checks that a texture or colour set on a material name shows on the shapes carrying that name,
 * while a shape without such a setting draws its own. Shape() builds an object with a known look
 * of its own; the tests then change the material through the world's SharedMaterials and read back
 * what is drawn. Texture and colour override separately, and the settings belong to the world, so
 * they outlast a scene switch.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/rendering/ShapeRenderer.h"
#include "engine/rendering/SharedMaterials.h"

namespace engine {
namespace {

class SharedMaterialsTest : public ::testing::Test {
 protected:
  ShapeRenderer* Shape(const char* name, const char* material) {
    ShapeRenderer* shape = world.CreateObject(name)->AddComponent<ShapeRenderer>();
    shape->SetTexture("plain");
    shape->SetColor(kOwnColor);
    shape->SetMaterial(material);
    return shape;
  }

  static constexpr Color kOwnColor{0.2f, 0.3f, 0.4f, 1};
  World world;
  // Taken from world, so it has to be declared after it: members initialise in declaration order.
  SharedMaterials& materials = world.Subsystem<SharedMaterials>();
};

TEST_F(SharedMaterialsTest, ShapesKeepTheirOwnLookUntilTheirMaterialIsSet) {
  const ShapeRenderer* torso = Shape("Torso", "soldier_outfit");
  EXPECT_EQ(torso->drawnTexture(), "plain");
  EXPECT_EQ(torso->drawnColor(), kOwnColor);

  materials.SetColor("other", Color::White());
  EXPECT_EQ(torso->drawnColor(), kOwnColor);
}

TEST_F(SharedMaterialsTest, ASwapDressesEveryShapeOfTheMaterialAndNoOther) {
  const ShapeRenderer* torso = Shape("Torso", "soldier_outfit");
  const ShapeRenderer* leg = Shape("Leg", "soldier_outfit");
  const ShapeRenderer* crate = Shape("Crate", "");

  materials.SetTexture("soldier_outfit", "outfit_desert");
  for (const ShapeRenderer* part : {torso, leg}) {
    EXPECT_EQ(part->drawnTexture(), "outfit_desert");
    EXPECT_EQ(part->drawnColor(), kOwnColor) << "the colour was not set, so each part keeps its own";
  }
  materials.SetColor("soldier_outfit", Color{1, 0, 0, 1});
  EXPECT_EQ(leg->drawnColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(crate->drawnTexture(), "plain");
  EXPECT_EQ(crate->drawnColor(), kOwnColor);
  EXPECT_EQ(torso->texture(), "plain") << "the shape's own field stays for when it leaves the material";
}

TEST_F(SharedMaterialsTest, ALookSetInOneSceneDressesTheNext) {
  Shape("MenuSoldier", "soldier_outfit");
  materials.SetTexture("soldier_outfit", "outfit_urban");
  world.RequestSceneSwitch("Level11");
  // RequestSceneSwitch alone is not enough here; the switch has happened once this step returns.
  world.Step(1.0 / 60);

  EXPECT_EQ(world.Find("MenuSoldier"), nullptr);
  // This shape is made after the switch and nothing sets its texture again, so the look can only
  // come from the earlier scene's setting.
  EXPECT_EQ(Shape("LevelSoldier", "soldier_outfit")->drawnTexture(), "outfit_urban");
}

}  // namespace
}  // namespace engine
