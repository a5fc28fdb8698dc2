/*
 * Tests ray casts, sphere overlaps and closest points against scenes whose answers can be worked
 * out by hand, and finally against a moving crowd whose answers come from the sphere equation.
 * Objects are placed in the fixture's world and queried through its physics object, often without
 * a step in between, since a query must see changes at once. Other tests step the world so that
 * colliders come to rest and then move again, which exercises the split kept by the broad phase.
 * Refused input is checked through the log as well as through the empty result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace engine {
namespace {

using testing::PhysicsScene;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kEnemyLayer = 8;

// The label goes with each component because these checks run inside loops over cases.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Keeps the order of the hits, so comparing the names also checks that they come nearest first.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) names.push_back(hit.gameObject->name());
  return names;
}

// Four colliders along the x axis, the ray's way from the origin: a box, an enemy sphere, a
// trigger zone and a capsule, their near surfaces at 4.5, 9, 14 and 19.5.
class RaycastTest : public PhysicsScene {
 protected:
  void SetUp() override {
    // Default sizes account for the distances: a box reaches 0.5 from its center, so 5 - 0.5 =
    // 4.5, and the pillar's radius of 0.5 gives 20 - 0.5 = 19.5.
    Place<BoxCollider>("Crate", {5, 0, 0});
    // The one object on the enemy layer, which lets a mask pick it out or leave it out.
    Place<SphereCollider>("Soldier", {10, 0, 0}, 1.0f)->gameObject().SetLayer(kEnemyLayer);
    Place<BoxCollider>("Zone", {15, 0, 0}, Vector3{2, 2, 2})->SetIsTrigger(true);
    Place<CapsuleCollider>("Pillar", {20, 0, 0});
  }
};

// One cast with its expected outcome. The distance has no meaning when no hits are expected.
struct RayCase {
  const char* label;
  LayerMask mask;
  float maxDistance;
  QueryTriggers triggers;
  std::vector<std::string> hits;
  float nearestDistance;
};

TEST_F(RaycastTest, MasksMaximumDistanceAndTriggersChooseTheHits) {
  const LayerMask enemy = LayerMask::Of(kEnemyLayer);
  // The maximum distance is inclusive: a reach of 9 still hits the sphere whose surface is at 9,
  // while 4.49 stops just short of the box at 4.5.
  const std::vector<RayCase> cases = {
      {"everything", LayerMask::All(), kInfinity, QueryTriggers::Hit, {"Crate", "Soldier", "Zone", "Pillar"}, 4.5f},
      {"enemy layer only", enemy, kInfinity, QueryTriggers::Hit, {"Soldier"}, 9},
      {"all but enemies, no triggers", ~enemy, kInfinity, QueryTriggers::Ignore, {"Crate", "Pillar"}, 4.5f},
      {"reach ends on a surface", LayerMask::All(), 9, QueryTriggers::Hit, {"Crate", "Soldier"}, 4.5f},
      {"reach ends short of it", LayerMask::All(), 4.49f, QueryTriggers::Hit, {}, 0},
      {"no layer", LayerMask(), kInfinity, QueryTriggers::Hit, {}, 0},
  };
  for (const RayCase& c : cases) {
    const std::vector<RaycastHit> all = physics.RaycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Names(all), c.hits) << c.label;
    // Starts with three blank hits, which would remain in the result if the cast appended to the
    // buffer without clearing it.
    std::vector<RaycastHit> buffer(3);
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, c.maxDistance, buffer, c.mask, c.triggers),
              static_cast<int>(c.hits.size()))
        << c.label;
    EXPECT_EQ(Names(buffer), c.hits) << c.label << ": into a buffer, emptied first";
    // The single-hit query has to agree with the first entry of the full list, under the same
    // mask, reach and trigger setting.
    const std::optional<RaycastHit> nearest = physics.Raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, c.triggers);
    // Stops the test on a mismatch, so below a present hit goes with a non-empty list of names.
    ASSERT_EQ(nearest.has_value(), !c.hits.empty()) << c.label;
    if (!nearest) continue;
    EXPECT_EQ(nearest->gameObject->name(), c.hits.front()) << c.label;
    EXPECT_EQ(nearest->collider->gameObject().name(), c.hits.front()) << c.label;
    EXPECT_NEAR(nearest->distance, c.nearestDistance, 1e-4f) << c.label;
    // The ray runs along x from the origin, so the point's x is the distance, and the normal faces
    // back along the ray.
    ExpectNear(nearest->point, {c.nearestDistance, 0, 0}, c.label);
    ExpectNear(nearest->normal, {-1, 0, 0}, c.label);
  }
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesOutOfIt) {
  // The ray starts at the center of the soldier, which is not reported, neither at distance 0 nor
  // where the ray leaves it.
  const std::vector<RaycastHit> hits = physics.RaycastAll({10, 0, 0}, {1, 0, 0}, kInfinity);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Zone", "Pillar"}));
  // The zone's near face is at 14, and 14 - 10 = 4.
  EXPECT_NEAR(hits.front().distance, 4, 1e-4f);
}

// A caller's buffer is reused as it is: once it holds a cast's hits, the same casts reallocate
// nothing.
TEST_F(RaycastTest, CastsIntoOneBufferKeepItsStorage) {
  std::vector<RaycastHit> buffer;
  // This cast grows the buffer to the largest result used here, so the later ones fit into its
  // capacity.
  physics.RaycastAll({0, 0, 0}, {1, 0, 0}, kInfinity, buffer);
  ASSERT_EQ(buffer.size(), 4u);
  const RaycastHit* storage = buffer.data();
  for (int i = 0; i < 3; ++i) {
    // Shrinking to two hits must not give the storage up, or the cast of four after it would
    // allocate again.
    EXPECT_EQ(physics.RaycastAll({10, 0, 0}, {1, 0, 0}, kInfinity, buffer), 2);
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, kInfinity, buffer), 4);
    EXPECT_EQ(buffer.data(), storage);
  }
  EXPECT_EQ(Names(buffer), (std::vector<std::string>{"Crate", "Soldier", "Zone", "Pillar"}));
}

TEST_F(RaycastTest, BadRaysAreRefusedWithALogLine) {
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(physics.Raycast({nan, 0, 0}, {1, 0, 0}, 100));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, -1));
  // An infinite direction cannot be normalised and is refused like a zero one.
  EXPECT_TRUE(physics.RaycastAll({0, 0, 0}, {kInfinity, 0, 0}, 100).empty());
  std::vector<RaycastHit> buffer(2);
  EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 0}, 100, buffer), 0);
  EXPECT_TRUE(buffer.empty()) << "a refused ray leaves the buffer empty";
  // Three single casts, one returning a list and one filling a buffer.
  EXPECT_EQ(log.Count("refused"), 5);
}

struct SurfaceCase {
  const char* label;
  Vector3 origin;
  Vector3 direction;
  float distance;
  Vector3 normal;
};

// Each solid sits at the origin; the ray comes from outside.
TEST_F(PhysicsScene, RaysMeetEachSolidWhereItsSurfaceIs) {
  // Turned by 90 degrees, the box spans -1 to 1 along z and -0.5 to 0.5 along x. From z = -5 that
  // leaves 4 to its end, and from x = 5 it leaves 4.5 to its side.
  GameObject* box = world.CreateObject("Box");
  box->AddComponent<BoxCollider>(Vector3{2, 1, 1});
  box->transform().SetEulerAngles({0, 90, 0});  // its 2-long x edge now runs along z
  GameObject* capsule = world.CreateObject("Capsule");
  // The height of 3 includes the round ends, so the capsule reaches 1.5 either way along x, and
  // the straight part ends at 1.
  capsule->AddComponent<CapsuleCollider>(0.5f, 3.0f, CapsuleCollider::Axis::X);
  capsule->transform().SetPosition({0, 0, 10});
  GameObject* ball = world.CreateObject("Ball");
  ball->AddComponent<SphereCollider>()->SetCenter({0, 1, 0});
  ball->transform().SetPosition({0, 0, 20});
  ball->transform().SetLocalScale({2, 2, 2});  // radius 1, its center 2 up

  // The slanting ray falls 4.5 to the top face at y = 0.5 while moving 4.5 along z, hence the
  // factor of root two. Seen from above at x = 1.3, the capsule's end is 0.3 past its cap's
  // center: its height there is sqrt(0.25 - 0.09) = 0.4, so the distance is 4.6 and the normal
  // (0.3, 0.4) / 0.5.
  const std::vector<SurfaceCase> cases = {
      {"turned box, along its long edge", {0, 0, -5}, {0, 0, 1}, 4, {0, 0, -1}},
      {"turned box, across it", {5, 0, 0}, {-1, 0, 0}, 4.5f, {1, 0, 0}},
      {"turned box, slanting onto the top face", {0, 5, -5}, {0, -1, 1}, 4.5f * std::sqrt(2.0f), {0, 1, 0}},
      {"capsule end", {5, 0, 10}, {-1, 0, 0}, 3.5f, {1, 0, 0}},
      {"capsule side", {1, 5, 10}, {0, -1, 0}, 4.5f, {0, 1, 0}},
      {"capsule end seen from above", {1.3f, 5, 10}, {0, -1, 0}, 4.6f, {0.6f, 0.8f, 0}},
      {"scaled ball with an offset center", {0, 2, 15}, {0, 0, 1}, 4, {0, 0, -1}},
  };
  for (const SurfaceCase& c : cases) {
    const std::optional<RaycastHit> hit = physics.Raycast(c.origin, c.direction, 100);
    ASSERT_TRUE(hit) << c.label;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.label;
    ExpectNear(hit->normal, c.normal, c.label);
    // Distance is measured in world units along the normalised direction, also when the direction
    // passed in is longer than 1, as in the slanting case.
    ExpectNear(hit->point, c.origin + c.direction.Normalized() * c.distance, c.label);
  }
}

TEST_F(PhysicsScene, CollidersFollowTheirParentWithoutWaitingForAStep) {
  GameObject* truck = world.CreateObject("Truck");
  GameObject* door = world.CreateObject("Door", truck);
  door->transform().SetLocalPosition({0, 0, 2});
  door->AddComponent<BoxCollider>(Vector3{1, 1, 0.2f});
  // Queried once before the parent moves, so a position remembered from this cast would show up as
  // an error below.
  ASSERT_TRUE(physics.Raycast({0, 0, -10}, {0, 0, 1}, 100));

  // Parent turned a quarter to the right, moved and doubled: the door stands at x = 4 + 4, and
  // its thin side faces the ray's way.
  truck->transform().SetPosition({4, 0, 0});
  truck->transform().SetEulerAngles({0, 90, 0});
  truck->transform().SetLocalScale({2, 2, 2});
  EXPECT_FALSE(physics.Raycast({0, 0, -10}, {0, 0, 1}, 100)) << "the old place is empty at once";
  const std::optional<RaycastHit> hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, door);
  // The door's local z of 2 doubles to 4 and, turned right, adds to x, giving 8. Its thickness
  // doubles from 0.2 to 0.4, so the near face is 0.2 closer.
  EXPECT_NEAR(hit->distance, 8 - 0.2f, 1e-4f);

  StepOnce();
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)) << "a step changes nothing";
}

TEST_F(PhysicsScene, OnlyEnabledCollidersOfActiveObjectsThatAreNotDestroyedAreSeen) {
  BoxCollider* box = Place<BoxCollider>("Crate", {5, 0, 0});
  // Casts afresh on each call, so every check sees the state left by the line before it.
  const auto hits = [&] { return physics.Raycast({0, 0, 0}, {1, 0, 0}, 100).has_value(); };
  box->SetEnabled(false);
  EXPECT_FALSE(hits());
  box->SetEnabled(true);
  EXPECT_TRUE(hits());
  box->gameObject().SetActive(false);
  EXPECT_FALSE(hits());
  box->gameObject().SetActive(true);
  EXPECT_TRUE(hits());
  // Destruction is completed by a later step, but the collider has to vanish from queries now. The
  // box is not touched after that step, when it may be gone.
  world.Destroy(&box->gameObject());
  EXPECT_FALSE(hits()) << "skipped from the moment it is destroyed";
  StepOnce();
  EXPECT_FALSE(hits());
}

TEST_F(PhysicsScene, ChangedDimensionsAndTriggerFlagTakeEffect) {
  SphereCollider* ball = Place<SphereCollider>("Ball", {5, 0, 0});
  ball->SetRadius(2);
  // The center is at 5 and the new radius 2, so the surface is at 3.
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 3, 1e-4f);
  ball->SetCenter({0, 10, 0});
  // The collider's center moves away from its object, so the ray through the object's own position
  // now misses.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100));
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, {1, 0, 0}, 100));
  ball->SetIsTrigger(true);
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {1, 0, 0}, 100, LayerMask::All(), QueryTriggers::Ignore));
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, {1, 0, 0}, 100));

  LogCapture log;
  ball->SetRadius(-1);
  ball->SetCenter({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  EXPECT_EQ(log.Count("refused"), 2);
  // A refused radius leaves the previous one in force.
  EXPECT_EQ(ball->radius(), 2);
}

TEST_F(PhysicsScene, AnObjectPlacedNowhereIsReportedOnceAndKeptOutOfTheWay) {
  LogCapture log;
  BoxCollider* box = Place<BoxCollider>("Lost", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
  Place<BoxCollider>("Crate", {5, 0, 0});
  // Several steps and a cast follow, and yet a single log line is expected for the whole time.
  Steps(3);
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)->gameObject->name(), "Crate");
  EXPECT_EQ(log.Count("\"Lost\" has a transform that is not finite"), 1);

  box->transform().SetPosition({3, 0, 0});
  // A finite position brings the box back without a step, and at x = 3 it stands in front of the
  // crate.
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100)->gameObject->name(), "Lost");
}

// The broad phase keeps what rests apart from what moves and rebuilds the resting part when
// something comes to rest: a row of crates on a ground that spans them, and a sentry that moves,
// rests and moves again, every one of them found where it is at each stage.
TEST_F(PhysicsScene, CollidersAreFoundWhereTheyAreAsTheyComeToRestMoveAndGo) {
  Place<BoxCollider>("Ground", {0, -0.5f, 0}, Vector3{100, 1, 100});
  std::vector<BoxCollider*> crates;
  // Unit crates two apart leave gaps between them, so each downward ray can meet just one crate or
  // the ground.
  for (int i = 0; i < 20; ++i) crates.push_back(Place<BoxCollider>("Crate" + std::to_string(i), {2.0f * i, 0.5f, 5}));
  SphereCollider* sentry = Place<SphereCollider>("Sentry", {0, 0.5f, -5}, 0.5f);
  const auto seenFromAbove = [&](Vector3 at) -> std::string {
    // Starts 10 above and reaches 20 down, past the ground's top at y = 0, so anything standing
    // there is met before the ground.
    const std::optional<RaycastHit> hit = physics.Raycast(at + Vector3{0, 10, 0}, {0, -1, 0}, 20);
    return hit ? hit->gameObject->name() : "nothing";
  };
  const auto expectCrates = [&](const std::string& stage) {
    for (std::size_t i = 0; i < crates.size(); ++i) {
      // An empty slot marks a destroyed crate, where the ray should now reach the ground.
      const std::string expected = crates[i] ? crates[i]->gameObject().name() : "Ground";
      EXPECT_EQ(seenFromAbove({2.0f * i, 0, 5}), expected) << stage;
    }
  };
  Steps(5);
  expectCrates("at rest");
  EXPECT_EQ(seenFromAbove({0, 0, -5}), "Sentry");

  sentry->transform().SetPosition({10, 0.5f, -5});
  Steps(5);
  EXPECT_EQ(seenFromAbove({0, 0, -5}), "Ground") << "the sentry left";
  EXPECT_EQ(seenFromAbove({10, 0, -5}), "Sentry") << "and rests at its new place";
  world.Destroy(&crates[7]->gameObject());
  // Cleared so that expectCrates does not follow a pointer to a destroyed collider.
  crates[7] = nullptr;
  Place<BoxCollider>("Late", {20, 0.5f, -5});
  Steps(5);
  expectCrates("one gone");
  EXPECT_EQ(seenFromAbove({20, 0, -5}), "Late");
  std::array<Collider*, 8> found{};
  // The sphere's lowest point is 0.5 - 0.6 = -0.1, just under the ground's top. The late box is 10
  // away and stays out.
  EXPECT_EQ(physics.OverlapSphereNonAlloc({10, 0.5f, -5}, 0.6f, found), 2) << "the sentry and the ground";

  sentry->transform().SetPosition({30, 0.5f, -5});
  // Checked without a step: a collider that had been resting must leave its old place and appear
  // at the new one immediately.
  EXPECT_EQ(seenFromAbove({10, 0, -5}), "Ground") << "moving again, at once";
  EXPECT_EQ(seenFromAbove({30, 0, -5}), "Sentry");
}

TEST_F(PhysicsScene, InstantiatedCopiesOfAColliderTemplateAreSeparateColliders) {
  // Created outside the world, so its collider belongs to no physics scene until it is
  // instantiated.
  auto crate = GameObject::Create("Crate");
  crate->AddComponent<BoxCollider>(Vector3{1, 2, 1});
  world.Instantiate(*crate, {5, 0, 0}, Quaternion::Identity());
  world.Instantiate(*crate, {8, 0, 0}, Quaternion::Identity());
  // At a height of 0.9 the ray clears a default box, which ends at 0.5. It meets the copies
  // because their height of 2 reaches up to 1.
  EXPECT_EQ(physics.RaycastAll({0, 0.9f, 0}, {1, 0, 0}, 100).size(), 2u) << "the copies keep the size";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100)) << "the template itself is in no world";
}

// --- overlap -----------------------------------------------------------------------------------

TEST_F(PhysicsScene, OverlapFillsNoMoreThanTheBufferHolds) {
  for (int i = 0; i < 10; ++i) Place<SphereCollider>("Ball" + std::to_string(i), {float(i) * 0.3f, 0, 0});
  std::array<Collider*, 6> storage{};
  // Offers four of the six slots; the two left over reveal a write past the end.
  const std::span<Collider*> buffer(storage.data(), 4);
  // All ten balls lie within reach, the farthest centered at 2.7, so the count returned is what
  // was written and not what was found.
  EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, 4.5f, buffer), 4);
  for (int i = 0; i < 4; ++i) EXPECT_NE(storage[i], nullptr);
  EXPECT_EQ(storage[4], nullptr) << "nothing written past the buffer";

  std::array<Collider*, 16> roomy{};
  EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, 4.5f, roomy), 10);
  // An empty buffer is allowed and yields 0.
  EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, 4.5f, {}), 0);
}

// Sorted, because unlike ray hits the colliders of an overlap are not expected in a particular
// order.
std::vector<std::string> Names(std::span<Collider*> found) {
  std::vector<std::string> names;
  for (const Collider* collider : found) names.push_back(collider->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PhysicsScene, OverlapIsExactAndHonoursMasksAndTriggers) {
  // Both boxes reach into the sphere's bounding box; only the nearer one's corner reaches the
  // sphere (1.84 from its center, against 2.26).
  Place<BoxCollider>("Near", {2.3f, 2.3f, 0}, Vector3{2, 2, 2});
  Place<BoxCollider>("Far", {2.6f, 2.6f, 0}, Vector3{2, 2, 2});
  Place<SphereCollider>("Soldier", {0, 0, 1})->gameObject().SetLayer(kEnemyLayer);
  Place<SphereCollider>("Zone", {0, 0, -1})->SetIsTrigger(true);

  std::array<Collider*, 8> found{};
  const auto overlap = [&](LayerMask mask, QueryTriggers triggers) {
    const int count = physics.OverlapSphereNonAlloc({0, 0, 0}, 2, found, mask, triggers);
    // Views just the filled part of the array, as later slots may hold colliders from an earlier
    // call. Names is the function here; the alias declared below hides it from there on.
    return Names(std::span<Collider*>(found.data(), static_cast<std::size_t>(count)));
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(overlap(LayerMask::All(), QueryTriggers::Hit), (Names{"Near", "Soldier", "Zone"}));
  EXPECT_EQ(overlap(LayerMask::Of(kEnemyLayer), QueryTriggers::Hit), (Names{"Soldier"}));
  EXPECT_EQ(overlap(LayerMask::All(), QueryTriggers::Ignore), (Names{"Near", "Soldier"}));

  LogCapture log;
  // A negative radius is refused with a log line and finds nothing.
  EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, -1, found), 0);
  EXPECT_TRUE(log.Contains("refused"));
}

// --- closest point -------------------------------------------------------------------------------

struct ClosestCase {
  const char* label;
  Collider* collider;
  Vector3 point;
  Vector3 closest;
};

TEST_F(PhysicsScene, ClosestPointIsExactForEverySolid) {
  SphereCollider* ball = Place<SphereCollider>("Ball", {0, 0, 0}, 1.0f);
  BoxCollider* crate = Place<BoxCollider>("Crate", {10, 0, 0}, Vector3{2, 4, 6});
  BoxCollider* turned = Place<BoxCollider>("Turned", {20, 0, 0}, Vector3{2, 2, 2});
  turned->transform().SetEulerAngles({0, 45, 0});
  // The height of 4 includes the round ends, so the pillar's top is at y = 2 and its side at x =
  // 31.
  CapsuleCollider* pillar = Place<CapsuleCollider>("Pillar", {30, 0, 0}, 1.0f, 4.0f);
  CapsuleCollider* log = Place<CapsuleCollider>("Log", {40, 0, 0}, 0.5f, 3.0f, CapsuleCollider::Axis::Z);
  log->transform().SetLocalScale({2, 1, 1});  // radius follows the larger other axis: 1, length stays 3
  // The turned box has half-edges of 1, so at 45 degrees its upright edge points along x at a
  // distance of root two from the center.
  const float diagonal = std::sqrt(2.0f);

  // Outside points land on the surface: (3, 4, 0) is 5 from the unit ball's center and becomes
  // (0.6, 0.8, 0). A point inside a solid comes back unchanged and is not pushed out to the
  // surface.
  const std::vector<ClosestCase> cases = {
      {"sphere, outside", ball, {3, 4, 0}, {0.6f, 0.8f, 0}},
      {"sphere, inside", ball, {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}},
      {"box, off a face", crate, {15, 1, 1}, {11, 1, 1}},
      {"box, off an edge", crate, {15, 5, 0}, {11, 2, 0}},
      {"box, off a corner", crate, {5, -9, -9}, {9, -2, -3}},
      {"box, inside", crate, {10.5f, -1, 2}, {10.5f, -1, 2}},
      {"turned box, off its edge", turned, {25, 0, 0}, {20 + diagonal, 0, 0}},
      {"capsule, off its side", pillar, {35, 0.5f, 0}, {31, 0.5f, 0}},
      {"capsule, over its end", pillar, {30, 9, 0}, {30, 2, 0}},
      {"capsule, inside", pillar, {30.5f, -1.5f, 0}, {30.5f, -1.5f, 0}},
      {"scaled capsule along z, off its end", log, {40, 0, 9}, {40, 0, 1.5f}},
      {"scaled capsule along z, off its side", log, {40, 5, 0.2f}, {40, 1, 0.2f}},
  };
  for (const ClosestCase& c : cases) ExpectNear(physics.ClosestPoint(*c.collider, c.point), c.closest, c.label);

  LogCapture captured;
  const Vector3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0};
  // There is no sensible closest point to a NaN, so the result stays NaN and the refusal is
  // logged.
  EXPECT_TRUE(std::isnan(physics.ClosestPoint(*ball, nan).x));
  EXPECT_TRUE(captured.Contains("refused"));
}

// A crowd of spheres that move, jump far away, rest, go and come back between and across steps,
// each ray's hits checked against the spheres' own equations: the broad phase's bookkeeping of
// what moves where must never hide a collider from a ray, nor show one twice.
class CrowdRayTest : public PhysicsScene {
 protected:
  // A placed sphere and whether Stir may move it. The world owns the collider, and no ball is
  // destroyed while the list is in use.
  struct Ball {
    SphereCollider* collider;
    bool moves;
  };

  void SetUp() override {
    for (int i = 0; i < 120; ++i) {
      // The first two are huge, covering much of the field, so that large bounds overlap many
      // small ones.
      const float radius = i < 2 ? 15.0f : random.Range(0.2f, 1.5f);
      SphereCollider* collider = Place<SphereCollider>("Ball" + std::to_string(i), SomewhereOnTheField(), radius);
      // Some ride on kinematic bodies, some are plain colliders; the last forty never move.
      if (i % 3 == 0) collider->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
      balls.push_back({collider, i < 80});
    }
  }

  // The flat box in which the crowd starts and to which far balls can return.
  Vector3 SomewhereOnTheField() { return {random.Range(-40.0f, 40.0f), random.Range(-2.0f, 2.0f), random.Range(-40.0f, 40.0f)}; }

  // Changes the crowd without stepping: most moved balls are nudged by up to 0.7 on x and z, about
  // a tenth jump across the field and about a twentieth go far away. Balls that are skipped get a
  // chance to rest.
  void Stir() {
    for (Ball& ball : balls) {
      // Fixed balls are tested first and use up no random number; about half of the others stay
      // put each time.
      if (!ball.moves || random.Value() < 0.5f) continue;
      Transform& transform = ball.collider->transform();
      const float draw = random.Value();
      if (draw < 0.05f) {
        // Far beyond the others, and back again later.
        transform.SetPosition({random.Range(250.0f, 300.0f), 0, random.Range(-300.0f, 300.0f)});
      } else if (draw < 0.15f) {
        transform.SetPosition(SomewhereOnTheField());
      } else {
        transform.SetPosition(transform.position() + Vector3{random.Range(-0.7f, 0.7f), 0, random.Range(-0.7f, 0.7f)});
      }
    }
    // Switches a few objects on or off, sparing the two huge ones. If one object is drawn twice,
    // it ends up as it was.
    for (int i = 0; i < 4; ++i) {
      GameObject& object = balls[random.Range(2, static_cast<int>(balls.size()))].collider->gameObject();
      object.SetActive(!object.activeSelf());
    }
  }

  // The hits the spheres' equations give, nearest first; false when the ray comes too close to
  // an edge case (grazing a surface, ending on one, starting on one) for the two to be compared.
  bool ExpectedHits(Vector3 origin, Vector3 unit, float maxDistance, std::vector<std::pair<float, std::string>>& hits) {
    hits.clear();
    for (const Ball& ball : balls) {
      // Inactive balls stay in the list but must not appear in the hits.
      if (!ball.collider->gameObject().activeInHierarchy()) continue;
      // Taken as the world radius, which holds as long as nothing here scales the balls.
      const float radius = ball.collider->radius();
      const Vector3 away = origin - ball.collider->transform().position();
      const float along = Dot(away, unit);
      // Squared distance to the center minus squared radius: negative when the ray starts inside
      // the ball.
      const float inside = away.SqrMagnitude() - radius * radius;
      // With a unit direction, the hits solve t * t + 2 * along * t + inside = 0, and this is a
      // quarter of the discriminant. A ball of radius 1 ten units ahead gives along = -10, inside
      // = 99 and reach = 1, so the near hit is at 10 - 1 = 9.
      const float reach = along * along - inside;
      if (std::abs(inside) < 1e-2f || std::abs(reach) < 1e-2f) return false;
      // A ball that holds the origin is skipped, as the engine skips it too, and a negative reach
      // means the ray's line passes by.
      if (inside < 0 || reach < 0) continue;
      const float distance = -along - std::sqrt(reach);
      if (std::abs(distance - maxDistance) < 1e-2f) return false;
      // A negative distance belongs to a ball behind the origin.
      if (distance >= 0 && distance <= maxDistance) hits.emplace_back(distance, ball.collider->gameObject().name());
    }
    std::sort(hits.begin(), hits.end());
    return true;
  }

  // Half the rays are aimed at a ball, wherever it has gone, and end short of it or beyond it.
  void SomeRay(Vector3& origin, Vector3& unit, float& maxDistance) {
    if (random.Value() < 0.5f) {
      const Ball& target = balls[random.Range(0, static_cast<int>(balls.size()))];
      const Vector3 at = target.collider->transform().position();
      // Placed relative to the ball, so that balls sent far away are tested as well and not just
      // those on the field.
      origin = at + Vector3{random.Range(-30.0f, 30.0f), random.Range(-3.0f, 3.0f), random.Range(-30.0f, 30.0f)};
      const float spread = target.collider->radius();
      // Aims somewhere in a square around the ball's center, so some rays hit it and others pass
      // its rim.
      const Vector3 aim = at + Vector3{random.Range(-spread, spread), random.Range(-spread, spread), 0} - origin;
      unit = aim.Normalized();
      // A factor below 1 can end the ray before the ball, and a larger one lets it run on to
      // others.
      maxDistance = aim.Magnitude() * random.Range(0.8f, 1.5f);
      return;
    }
    origin = {random.Range(-55.0f, 55.0f), random.Range(-3.0f, 3.0f), random.Range(-55.0f, 55.0f)};
    maxDistance = random.Range(1.0f, 120.0f);
    // Rays straight down or along x have components of exactly zero, which a traversal that
    // divides by the direction has to handle.
    switch (random.Range(0, 4)) {
      case 0: unit = {0, -1, 0}; break;
      case 1: unit = {random.Value() < 0.5f ? 1.0f : -1.0f, 0, 0}; break;
      default:
        unit = Vector3{random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f), random.Range(-1.0f, 1.0f)}.Normalized();
    }
  }

  // Casts rays and compares their hits with the expected ones; returns how many were compared.
  int CompareRays(int count, const std::string& when) {
    int compared = 0;
    // Reused for each ray, so hits left behind by the previous cast would show as extra entries.
    std::vector<RaycastHit> hits;
    std::vector<std::pair<float, std::string>> expected;
    for (int ray = 0; ray < count; ++ray) {
      Vector3 origin;
      Vector3 unit;
      float maxDistance = 0;
      SomeRay(origin, unit, maxDistance);
      // Skips a direction too short to have been normalised, and rays where rounding could decide
      // between hit and miss. Neither kind counts as compared.
      if (unit.SqrMagnitude() < 0.5f || !ExpectedHits(origin, unit, maxDistance, expected)) continue;
      const std::string label = when + ", ray " + std::to_string(ray);
      physics.RaycastAll(origin, unit, maxDistance, hits);
      EXPECT_EQ(hits.size(), expected.size()) << label;
      // The loop below indexes both lists together and needs them to be of equal length.
      if (hits.size() != expected.size()) continue;
      for (std::size_t i = 0; i < hits.size(); ++i) {
        // With equal counts, matching names in order rule out a missing ball as well as one
        // reported twice.
        EXPECT_EQ(hits[i].gameObject->name(), expected[i].second) << label;
        // Wider than the other tolerances here, since coordinates reach 300 and both sides round.
        EXPECT_NEAR(hits[i].distance, expected[i].first, 1e-2f) << label;
      }
      // The nearest-hit query can take a different path from the full list, so it is checked on
      // its own.
      const std::optional<RaycastHit> nearest = physics.Raycast(origin, unit, maxDistance);
      EXPECT_EQ(nearest.has_value(), !expected.empty()) << label;
      if (nearest && !expected.empty()) {
        EXPECT_EQ(nearest->gameObject->name(), expected.front().second) << label;
      }
      ++compared;
    }
    return compared;
  }

  // A fixed seed replays the same crowd and rays, so the label of a failure leads back to the same
  // ray on the next run.
  Random random{7};
  std::vector<Ball> balls;
};

TEST_F(CrowdRayTest, RaysFindEveryColliderOnceWhereverTheCrowdMoves) {
  int compared = 0;
  for (int round = 0; round < 30; ++round) {
    Stir();
    // Cast before the steps, when the moves have been made but the broad phase has had no step to
    // catch up.
    compared += CompareRays(20, "round " + std::to_string(round) + " before its steps");
    // A varying number of steps, so balls meet the next stir at different stages of coming to
    // rest.
    Steps(random.Range(0, 3));
    compared += CompareRays(20, "round " + std::to_string(round) + " after its steps");
  }
  // Most rays are compared; the rest came too close to a surface to tell.
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace engine
