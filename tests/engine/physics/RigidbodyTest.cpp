/*
 * Each test builds a small scene, advances it by whole fixed steps and compares velocity,
 * position, raycast hits or log text with values worked out by hand. Place adds the collider and
 * returns it, so the Rigidbody is then added through that collider's game object. Forces,
 * transform moves and setting changes are made between steps and mostly read back after the next
 * one. Expected motion is written in terms of step(), so those checks follow the world's step
 * length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

class RigidbodyTest : public testing::PhysicsScene {
 protected:
  // A ball of radius 0.5 and mass 2, floating free of gravity.
  Rigidbody* AddFloatingBall(Vector3 position = {}) {
    // The collider gets no arguments, so the radius of 0.5 is its default; the expected raycast
    // distances and contact gaps below depend on it.
    Rigidbody* body = Place<SphereCollider>("Ball", position)->gameObject().AddComponent<Rigidbody>();
    body->SetMass(2);
    body->SetUseGravity(false);
    return body;
  }
  float step() const { return world.time().fixedDeltaTime; }
};

// One force mode with the x velocity expected straight after AddForce, before any step, and then
// after one step.
struct PushCase {
  ForceMode mode;
  float velocityAtOnce;
  float velocityAfterAStep;
};

TEST_F(RigidbodyTest, EachForceModeChangesVelocityAndPosition) {
  // A push of 4 along x on a mass of 2.
  const float dt = step();
  // Force is divided by the mass and spread over the step, while Acceleration skips the mass.
  // Impulse and VelocityChange act at once, with and without the mass. With a step of 0.02 the
  // velocities after it are 0.04, 0.08, 2 and 4.
  const std::vector<PushCase> cases = {
      {ForceMode::Force, 0, 4 / 2.0f * dt},
      {ForceMode::Acceleration, 0, 4 * dt},
      {ForceMode::Impulse, 4 / 2.0f, 4 / 2.0f},
      {ForceMode::VelocityChange, 4, 4},
  };
  for (const PushCase& c : cases) {
    Rigidbody* body = AddFloatingBall();
    body->AddForce({4, 0, 0}, c.mode);
    EXPECT_NEAR(body->velocity().x, c.velocityAtOnce, 1e-5f) << int(c.mode);
    StepOnce();
    EXPECT_NEAR(body->velocity().x, c.velocityAfterAStep, 1e-5f) << int(c.mode);
    // The new velocity already counts for the whole step, so the distance is v * dt even for a
    // push that started from rest.
    EXPECT_NEAR(body->transform().position().x, c.velocityAfterAStep * dt, 1e-5f) << int(c.mode);
    StepOnce();
    EXPECT_NEAR(body->velocity().x, c.velocityAfterAStep, 1e-5f) << int(c.mode) << ": a force lasts one step";
    // The next ball is placed at the same origin, where a leftover one would overlap it and
    // disturb the numbers.
    world.Destroy(&body->gameObject());
    StepOnce();
  }
}

TEST_F(RigidbodyTest, GravityPullsUnlessSwitchedOff) {
  Rigidbody* falling = Place<SphereCollider>("Falling", {0, 100, 0})->gameObject().AddComponent<Rigidbody>();
  Rigidbody* floating = AddFloatingBall({10, 100, 0});
  Steps(50);
  const float seconds = 50 * step();
  // After n steps the velocity is -g * n * dt and the drop is g * dt^2 * n(n+1)/2. With a step of
  // 0.02, 50 steps give -9.81 and a drop of about 5.00, against 4.905 from the continuous formula.
  EXPECT_NEAR(falling->velocity().y, -9.81f * seconds, 1e-3f);
  // Bullet integrates velocity first, then position: the fall runs a little ahead of 1/2 g t^2.
  EXPECT_NEAR(falling->transform().position().y, 100 - 9.81f * step() * step() * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(floating->transform().position(), (Vector3{10, 100, 0}));

  // Changing gravity in mid-fall must stop the acceleration but keep the speed already gained.
  physics.SetGravity({0, 0, 0});
  const Vector3 before = falling->velocity();
  StepOnce();
  EXPECT_NEAR(falling->velocity().y, before.y, 1e-5f);
}

TEST_F(RigidbodyTest, ABodyComesToRestOnTheFloor) {
  // The floor is 1 thick and centred at -0.5, so its top is at y = 0 and a resting ball has its
  // centre at 0.5.
  Place<BoxCollider>("Floor", {0, -0.5f, 0}, Vector3{20, 1, 20});
  Rigidbody* ball = Place<SphereCollider>("Ball", {0, 3, 0})->gameObject().AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
  // The ray comes down from y = 5 and must meet the top of the ball at 0.5 + 0.5 = 1 before it
  // reaches the floor at 0.
  const std::optional<RaycastHit> hit = physics.Raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Ball") << "queries find the body where it came to rest";
  EXPECT_NEAR(hit->point.y, 1, 0.02f);
}

// A body that missed its collider would drop through the floor, so resting at 0.5, half the height
// of the default box, proves the two were joined in both orders.
TEST_F(RigidbodyTest, TheBodyTakesTheCollidersOfItsObjectWhicheverCameFirst) {
  Place<BoxCollider>("Floor", {0, -0.5f, 0}, Vector3{20, 1, 20});
  GameObject* bodyFirst = world.CreateObject("BodyFirst");
  bodyFirst->transform().SetPosition({-2, 2, 0});
  bodyFirst->AddComponent<Rigidbody>();
  bodyFirst->AddComponent<BoxCollider>();
  GameObject* colliderFirst = world.CreateObject("ColliderFirst");
  colliderFirst->transform().SetPosition({2, 2, 0});
  colliderFirst->AddComponent<BoxCollider>();
  colliderFirst->AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(bodyFirst->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(colliderFirst->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SettingTheTransformMovesTheBodyAndKeepsItsVelocity) {
  Rigidbody* body = AddFloatingBall();
  body->SetVelocity({1, 0, 0});
  StepOnce();
  // The first step had carried the body to x = step(). Putting it back at x = 0 must win over
  // that, so one more step ends at step(), not at twice that.
  body->transform().SetPosition({0, 50, 0});
  StepOnce();
  EXPECT_NEAR(body->transform().position().x, step(), 1e-5f) << "from where it was put";
  EXPECT_NEAR(body->transform().position().y, 50, 1e-5f);
  EXPECT_NEAR(body->velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformOnlyAndPushesOthers) {
  Rigidbody* paddle = Place<BoxCollider>("Paddle", {0, 0, 0}, Vector3{1, 4, 4})->gameObject().AddComponent<Rigidbody>();
  paddle->SetIsKinematic(true);
  // The paddle's face is at x = 0.5 and the ball's near side at 1.2 - 0.5 = 0.7, so they start 0.2
  // apart and the ball stays still until the paddle moves.
  Rigidbody* ball = AddFloatingBall({1.2f, 0, 0});
  paddle->AddForce({100, 0, 0}, ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(paddle->transform().position(), (Vector3{0, 0, 0})) << "neither gravity nor forces move it";
  EXPECT_EQ(ball->velocity().x, 0);

  // Ten moves of 0.05 bring the paddle's face to 1.0, past the ball's near side at 0.7, so contact
  // has to happen on the way.
  for (int i = 1; i <= 10; ++i) {
    paddle->transform().SetPosition({0.05f * float(i), 0, 0});
    StepOnce();
  }
  EXPECT_GT(ball->transform().position().x, 1.2f) << "the moving paddle pushed the ball";
  EXPECT_GT(ball->velocity().x, 0);
}

TEST_F(RigidbodyTest, VelocityIsKeptWhileTheObjectIsInactiveAndCopiedWithIt) {
  Rigidbody* body = AddFloatingBall();
  body->SetVelocity({0, 0, 3});
  body->gameObject().SetActive(false);
  EXPECT_EQ(body->velocity(), (Vector3{0, 0, 3}));
  Steps(5);
  body->gameObject().SetActive(true);
  StepOnce();
  // Only the one active step counts: had the five inactive ones moved the body too, z would be 18
  // * step().
  EXPECT_NEAR(body->transform().position().z, 3 * step(), 1e-5f);

  GameObject* copy = world.Instantiate(body->gameObject(), {0, 10, 0}, Quaternion::Identity());
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->velocity(), (Vector3{0, 0, 3}));
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 2);
}

// Doubling the scale makes the radius 1, so a ray from the origin to a ball centred at x = 5 hits
// at 4 instead of 4.5. The distance is checked before a step, to show that queries see the new
// scale at once, and again after one.
TEST_F(RigidbodyTest, ScalingABodyScalesItsColliders) {
  Rigidbody* body = AddFloatingBall({5, 0, 0});
  body->transform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 4, 1e-4f);
  StepOnce();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 4, 1e-4f);
}

TEST_F(RigidbodyTest, WithoutItsBodyAColliderStaysWhereTheBodyLeftIt) {
  Place<BoxCollider>("Floor", {0, -0.5f, 0}, Vector3{20, 1, 20});
  Rigidbody* body = Place<SphereCollider>("Ball", {0, 3, 0})->gameObject().AddComponent<Rigidbody>();
  GameObject& ball = body->gameObject();
  Steps(100);
  // This destroys the component, not its object, so the ball reference stays usable and the
  // collider remains in the scene.
  world.Destroy(body);
  StepOnce();
  ASSERT_EQ(ball.GetComponent<Rigidbody>(), nullptr);
  const Vector3 restingAt = ball.transform().position();
  Steps(10);
  EXPECT_EQ(ball.transform().position(), restingAt);
  // The ray must hit one radius above the object's position, which shows that the collider and the
  // transform still agree.
  EXPECT_NEAR(physics.Raycast({0, 5, 0}, {0, -1, 0}, 10)->point.y, restingAt.y + 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, BadSettingsAndForcesOnABodyNotSimulatedAreRefused) {
  Rigidbody* body = AddFloatingBall();
  LogCapture log;
  // Zero mass, NaN mass and an infinite force are each refused with one log entry, and the mass
  // stays at 2.
  body->SetMass(0);
  body->SetMass(std::numeric_limits<float>::quiet_NaN());
  body->AddForce({std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_EQ(log.Count("refused"), 3);
  EXPECT_EQ(body->mass(), 2);

  body->gameObject().SetActive(false);
  // On a mass of 2 this impulse would add 0.5 to the velocity; it is dropped with a log entry, so
  // the velocity stays zero.
  body->AddForce({1, 0, 0}, ForceMode::Impulse);
  EXPECT_TRUE(log.Contains("not simulated"));
  EXPECT_EQ(body->velocity(), (Vector3{0, 0, 0}));

  GameObject* twin = &body->gameObject();
  // The object is active again before the second Rigidbody is added, so the first one is simulated
  // and the clash is reported.
  twin->SetActive(true);
  twin->AddComponent<Rigidbody>();
  EXPECT_TRUE(log.Contains("\"Ball\" already has a simulated Rigidbody"));
}

}  // namespace
}  // namespace engine
