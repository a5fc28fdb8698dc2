/*
 * Builds scenes from JSON text and checks that the values reach the collider and body components.
 * The accepted scene is followed all the way: the built root is copied into a world, its getters
 * are read, and a ray confirms that physics uses the same numbers. The refused scene stops at the
 * builder, whose error must name the field and the allowed values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "tests/support/SceneText.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class PhysicsFieldsTest : public ::testing::Test {
 protected:
  // The scenes below use these four component types, which the builder finds by their registered
  // names.
  PhysicsFieldsTest() {
    content.components().Register<BoxCollider>();
    content.components().Register<SphereCollider>();
    content.components().Register<CapsuleCollider>();
    content.components().Register<Rigidbody>();
  }

  // The first root object of the scene, or null with the error in the failure message.
  std::shared_ptr<GameObject> Build(const std::string& text) {
    std::string error;
    std::shared_ptr<GameObject> root = testsupport::BuildFirstRoot(content, text, error);
    // Records a failure without ending the test, so callers still have to check the pointer before
    // using it.
    if (!root) ADD_FAILURE() << error;
    return root;
  }

  // The scenes come as text; the empty content folder keeps any stray file out of them.
  const testsupport::TempFolder folder{"redoubt-physics"};
  // Declared after the folder, whose path it needs.
  ContentLibrary content{folder.path()};
};

TEST_F(PhysicsFieldsTest, SceneFilesSetColliderAndBodyFields) {
  const auto built = Build(R"({"objects": [{"name": "Barrel", "components": [
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.2, "direction": "Z", "center": [0, 0.6, 0]},
    {"type": "SphereCollider", "radius": 2, "isTrigger": true, "enabled": false},
    {"type": "BoxCollider", "size": [1, 2, 3]},
    {"type": "Rigidbody", "mass": 30, "isKinematic": true, "useGravity": false}
  ]}]})");
  ASSERT_TRUE(built);
  World world;
  // The built root serves as a template; the copy placed at x = 10 is the one that physics can
  // see.
  GameObject* barrel = world.Instantiate(*built, {10, 0, 0}, Quaternion::Identity());
  const CapsuleCollider& capsule = *barrel->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule.radius(), 0.4f);
  EXPECT_EQ(capsule.height(), 1.2f);
  // The file gives the axis as text and the component holds it as an enum.
  EXPECT_EQ(capsule.direction(), CapsuleCollider::Axis::Z);
  EXPECT_EQ(capsule.center(), (Vector3{0, 0.6f, 0}));
  const SphereCollider& zone = *barrel->GetComponent<SphereCollider>();
  EXPECT_TRUE(zone.isTrigger());
  EXPECT_FALSE(zone.enabled());
  EXPECT_EQ(barrel->GetComponent<BoxCollider>()->size(), (Vector3{1, 2, 3}));
  const Rigidbody& body = *barrel->GetComponent<Rigidbody>();
  EXPECT_EQ(body.mass(), 30);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FALSE(body.useGravity());

  // The ray starts at z = -5 and the box reaches 1.5 towards it, giving 3.5. The capsule's end at
  // z = -0.6 lies further on, and the disabled sphere of radius 2 would have been met sooner, at
  // about 3.1.
  const std::optional<RaycastHit> hit = world.Subsystem<PhysicsWorld>().Raycast({10, 0.6f, -5}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.5f, 1e-4f) << "the box's 3-long side, not the disabled zone";
}

TEST_F(PhysicsFieldsTest, AnUnknownCapsuleDirectionRefusesTheScene) {
  LogCapture log;
  SceneJson document;
  SceneError error;
  // Parsing succeeds because "W" is a valid JSON string; it is the builder that knows which axes
  // exist.
  ASSERT_TRUE(ParseJson(R"({"objects": [{"name": "Pillar", "components": [
    {"type": "CapsuleCollider", "direction": "W"}]}]})", document, error));
  SceneBuilder builder(content, "test.json", std::move(document));
  builder.Run();
  ASSERT_TRUE(builder.failed());
  // The field is named as component type and key, which is what leads an author to the wrong line.
  EXPECT_EQ(builder.error().field, "CapsuleCollider.direction");
  EXPECT_EQ(builder.error().message, "expected one of X, Y, Z");
}

}  // namespace
}  // namespace engine
