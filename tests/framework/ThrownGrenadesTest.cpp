#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Grenade.h"
#include "framework/ThrownGrenades.h"

namespace framework {
namespace {

// A grenade is in flight from its throw to its explosion.
TEST(ThrownGrenadesTest, AGrenadeIsInFlightFromItsThrowToItsExplosion) {
  engine::World world;
  ThrownGrenades& thrown = world.Subsystem<ThrownGrenades>();
  engine::GameObject* object = world.CreateObject("Grenade");
  object->AddComponent<engine::SphereCollider>(0.06f);
  object->AddComponent<engine::Rigidbody>();
  Grenade* grenade = object->AddComponent<Grenade>();
  EXPECT_FALSE(thrown.AnyInFlight()) << "not yet thrown";
  ASSERT_TRUE(grenade->Throw({0, 1, 1}, nullptr));
  EXPECT_TRUE(thrown.AnyInFlight());
  grenade->Explode();
  EXPECT_FALSE(thrown.AnyInFlight());
}

}  // namespace
}  // namespace framework
