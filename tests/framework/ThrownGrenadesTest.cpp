#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Grenade.h"
#include "framework/ThrownGrenades.h"

namespace framework {
namespace {

class ThrownGrenadesTest : public testing::Test {
 protected:
  // A grenade of radius 0.5 at (10, 1, 0).
  Grenade& MakeGrenade() {
    engine::GameObject* object = world.CreateObject("Grenade");
    object->transform().SetPosition({10, 1, 0});
    object->AddComponent<engine::SphereCollider>(0.5f);
    object->AddComponent<engine::Rigidbody>();
    return *object->AddComponent<Grenade>();
  }

  engine::World world;
  ThrownGrenades& thrown = world.Subsystem<ThrownGrenades>();
};

// A grenade is in flight from its throw to its explosion.
TEST_F(ThrownGrenadesTest, AGrenadeIsInFlightFromItsThrowToItsExplosion) {
  Grenade& grenade = MakeGrenade();
  EXPECT_FALSE(thrown.AnyInFlight()) << "not yet thrown";
  EXPECT_FALSE(thrown.AnyInFlightWithin({10, 1, 0}, 1));
  ASSERT_TRUE(grenade.Throw({0, 1, 1}, nullptr));
  EXPECT_TRUE(thrown.AnyInFlight());
  EXPECT_TRUE(thrown.AnyInFlightWithin({10, 1, 0}, 1));
  grenade.Explode();
  EXPECT_FALSE(thrown.AnyInFlight());
  EXPECT_FALSE(thrown.AnyInFlightWithin({10, 1, 0}, 1));
}

// Near is where a sphere query would find the grenade's collider: its surface, not its centre.
TEST_F(ThrownGrenadesTest, AGrenadeIsNearWhenItsColliderComesWithinTheRadius) {
  ASSERT_TRUE(MakeGrenade().Throw({0, 1, 1}, nullptr));
  const struct {
    engine::Vector3 point;
    float radius;
    bool near;
  } cases[] = {
      {{10, 1, 0}, 0, true},     // inside the collider
      {{16, 1, 0}, 5.5f, true},  // the surface at exactly the radius
      {{16, 1, 0}, 5.4f, false},
      {{10, 1, -7}, 6, false},
      {{-10, 1, 0}, 6, false},   // far along the other side of the field
  };
  for (const auto& c : cases) {
    EXPECT_EQ(thrown.AnyInFlightWithin(c.point, c.radius), c.near)
        << "at (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ") within " << c.radius;
  }
}

}  // namespace
}  // namespace framework
