/*
 * Covers the object tree of a World: transforms along parent chains, reparenting, lookup by name,
 * path and tag, copying of templates, handles and scene switches. Many of the tests turn on
 * timing. Lookups skip a destroyed object at once, but handles to it stay valid until World::Step
 * ends the frame, and a requested scene switch also waits for that point. Objects from
 * GameObject::Create stay outside the world until they are copied into it or handed to a scene
 * switch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/EventLog.h"

namespace engine {
namespace {

// Compares with a tolerance because rotations go through float arithmetic and rarely give exact
// results.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, WorldValuesFollowTheChainOfParents) {
  World world;
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = world.CreateObject("Child", parent);
  child->transform().SetLocalPosition({0, 0, 1});

  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
  // and then moved by the parent's position to (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});

  child->transform().SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). The yaw leaves the y axis alone and the scale
  // of 2 halves it, giving (0, 2, 0).
  ExpectNear(child->transform().localPosition(), {0, 2, 0});
  ExpectNear(child->transform().InverseTransformPoint(child->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  World world;
  GameObject* a = world.CreateObject("A");
  a->transform().SetPosition({5, 0, 0});
  GameObject* b = world.CreateObject("B");
  b->transform().SetPosition({1, 1, 1});

  // By default the world position is kept and the local one is recomputed: (1, 1, 1) minus (5, 0,
  // 0) is (-4, 1, 1).
  b->SetParent(a);
  ExpectNear(b->transform().position(), {1, 1, 1});
  ExpectNear(b->transform().localPosition(), {-4, 1, 1});
  // Passing false keeps the local values instead, so (-4, 1, 1) becomes the world position once
  // the parent is gone.
  b->SetParent(nullptr, false);
  ExpectNear(b->transform().position(), {-4, 1, 1});
  EXPECT_EQ(world.roots().size(), 2u);
}

TEST(TransformTest, LookAtTurnsForwardTowardsTheTargetAndIgnoresItsOwnPosition) {
  World world;
  Transform& transform = world.CreateObject("Eye")->transform();
  transform.SetPosition({1, 0, 1});
  transform.LookAt({1, 0, -5});
  ExpectNear(transform.forward(), {0, 0, -1});
  ExpectNear(transform.up(), {0, 1, 0});
  // A target at the transform's own position gives no direction, so the previous rotation has to
  // stay.
  transform.LookAt({1, 0, 1});
  ExpectNear(transform.forward(), {0, 0, -1});
}

TEST(HierarchyTest, ParentingIntoOwnSubtreeIsRefused) {
  World world;
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", root);
  LogCapture log;
  // Accepting this would make a cycle in the tree. The call logs and leaves both parent links as
  // they were.
  root->SetParent(child);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(child->parent(), root);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST(HierarchyTest, ChildrenKeepTheirOrderAndBadIndexesAreLogged) {
  World world;
  GameObject* panel = world.CreateObject("Panel");
  for (const char* name : {"One", "Two", "Three"}) world.CreateObject(name, panel);
  EXPECT_EQ(panel->GetChild(1)->name(), "Two");
  LogCapture log;
  // Valid indexes here are 0 to 2; one past the end gives null and a log line.
  EXPECT_EQ(panel->GetChild(3), nullptr);
  EXPECT_TRUE(log.Contains("no child at index 3"));
  EXPECT_EQ(panel->FindChild("Three"), panel->GetChild(2));
}

TEST(FindTest, FindsActiveObjectsByNamePathAndTag) {
  World world;
  GameObject* hud = world.CreateObject("HUD");
  GameObject* bar = world.CreateObject("TopBar", hud);
  GameObject* timer = world.CreateObject("Timer", bar);
  GameObject* sleeping = world.CreateObject("Sleeping");
  sleeping->SetTag("Enemy");
  sleeping->SetActive(false);
  GameObject* enemyA = world.CreateObject("A");
  GameObject* enemyB = world.CreateObject("B", hud);
  enemyA->SetTag("Enemy");
  enemyB->SetTag("Enemy");

  // A bare name matches at any depth, while a path is followed from a root, with or without a
  // leading slash.
  EXPECT_EQ(world.Find("Timer"), timer);
  EXPECT_EQ(world.Find("HUD/TopBar/Timer"), timer);
  EXPECT_EQ(world.Find("/HUD/TopBar"), bar);
  EXPECT_EQ(world.Find("HUD/Nothing"), nullptr);
  EXPECT_EQ(world.Find("Sleeping"), nullptr);
  EXPECT_EQ(world.FindWithTag("Enemy"), enemyB);
  // The order follows the tree, not creation: B was made after A but sits under HUD, the first
  // root, so it comes first. The inactive "Sleeping" has the tag too and is left out.
  EXPECT_EQ(world.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemyB, enemyA}));
  std::vector<GameObject*> kept{timer};
  world.FindGameObjectsWithTag("Enemy", kept);
  EXPECT_EQ(kept, (std::vector<GameObject*>{enemyB, enemyA})) << "the buffer is emptied first";
  EXPECT_TRUE(enemyA->CompareTag("Enemy"));
  EXPECT_FALSE(timer->CompareTag("Enemy"));

  world.Destroy(enemyB);
  EXPECT_EQ(world.FindWithTag("Enemy"), enemyA) << "a destroyed object is skipped at once";
}

// Holds a plain value, handles to an object, a transform and a component, and a list of handles,
// so the copy tests cover each kind of field.
class Health : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type) {
    type.Field<&Health::points>("points")
        .Field<&Health::target>("target")
        .Field<&Health::muzzle>("muzzle")
        .Field<&Health::partner>("partner")
        .Field<&Health::squad>("squad");
  }
  int points = 100;
  Handle<GameObject> target;
  Handle<Transform> muzzle;
  Handle<Health> partner;
  std::vector<Handle<GameObject>> squad;
};

TEST(InstantiateTest, CopiesTheWholeTreeWithComponentDataAndFlags) {
  World world;
  auto prefab = GameObject::Create("Grenade");
  prefab->SetTag("Explosive");
  prefab->SetLayer(8);
  auto* health = prefab->AddComponent<Health>();
  health->points = 7;
  health->SetEnabled(false);
  auto fuse = GameObject::Create("Fuse");
  fuse->SetActive(false);
  fuse->transform().SetLocalPosition({0, 1, 0});
  fuse->SetParent(prefab.get());

  GameObject* copy = world.Instantiate(*prefab, {3, 0, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy->name(), "Grenade");
  EXPECT_EQ(copy->tag(), "Explosive");
  EXPECT_EQ(copy->layer(), 8);
  ASSERT_NE(copy->GetComponent<Health>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Health>()->points, 7);
  EXPECT_FALSE(copy->GetComponent<Health>()->enabled());
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_FALSE(copy->GetChild(0)->activeSelf());
  // The fuse sits on the yaw axis, so the rotation does not move it, and (3, 0, 0) plus (0, 1, 0)
  // gives (3, 1, 0).
  ExpectNear(copy->GetChild(0)->transform().position(), {3, 1, 0});
  EXPECT_EQ(copy->GetChild(0)->world(), &world);

  copy->GetComponent<Health>()->points = 1;
  EXPECT_EQ(health->points, 7) << "the template is untouched";
}

TEST(InstantiateTest, ReferencesIntoTheTemplateFollowTheCopyOthersStay) {
  World world;
  GameObject* player = world.CreateObject("Player");
  auto prefab = GameObject::Create("Enemy");
  auto gun = GameObject::Create("Gun");
  gun->SetParent(prefab.get());
  auto* brain = prefab->AddComponent<Health>();
  auto* gunHealth = gun->AddComponent<Health>();
  brain->target = player;
  brain->muzzle = &gun->transform();
  brain->partner = gunHealth;

  // Mixes handles inside the template with one outside it. After copying, the gun and prefab
  // entries must point into the copy, the player entry must be unchanged, and the order must hold.
  brain->squad = {gun.get(), player, prefab.get()};
  auto* button = gun->AddComponent<Button>();
  button->AddOperationBinding(prefab.get(), "Fire");
  button->AddOperationBinding(player, "Hide");

  GameObject* copy = world.Instantiate(*prefab);
  GameObject* copiedGun = copy->GetChild(0);
  const Health* copied = copy->GetComponent<Health>();
  EXPECT_EQ(copied->target.get(), player);
  EXPECT_EQ(copied->muzzle.get(), &copiedGun->transform());
  EXPECT_EQ(copied->partner.get(), copiedGun->GetComponent<Health>());
  EXPECT_EQ(copied->squad, (std::vector<Handle<GameObject>>{copiedGun, player, copy}));
  const auto& bindings = copiedGun->GetComponent<Button>()->bindings();
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(bindings[0].target.get(), copy) << "a binding is a struct that holds a handle";
  EXPECT_EQ(bindings[1].target.get(), player);
  // Redirecting handles in the copy must not write back to the template, whose own handles still
  // point at its own parts.
  EXPECT_EQ(brain->partner.get(), gunHealth) << "the template is untouched";
  EXPECT_EQ(button->bindings()[0].target.get(), prefab.get());
}

TEST(HandleTest, ReadsNullOnceTheTargetIsDestroyed) {
  World world;
  GameObject* object = world.CreateObject("Target");
  auto* health = object->AddComponent<Health>();
  Handle<GameObject> objectHandle(object);
  Handle<Health> componentHandle(health);
  Handle<Component> baseHandle = componentHandle;
  Handle<Transform> transformHandle(&object->transform());

  world.Destroy(object);
  EXPECT_TRUE(objectHandle) << "until the end of the frame";
  // The step completes the destruction. From here on the raw pointers object and health must not
  // be used; only the handles can tell that the target is gone.
  world.Step(1.0 / 60);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_FALSE(baseHandle);
  EXPECT_FALSE(transformHandle);
  EXPECT_EQ(componentHandle.get(), nullptr);
}

class Manager : public Component {
 public:
  // Static, so it outlives any one World. As a handle it reads null after its manager is
  // destroyed, which lets a later manager register.
  static inline Handle<Manager> instance;
  void Awake() override {
    // Registration fails while another live instance holds the place, and the newcomer then
    // destroys its own object. Awake runs during AddComponent, so the tests can check the result
    // right after it.
    if (!RegisterSharedInstance(instance, this)) world()->Destroy(&gameObject());
  }
};

TEST(HandleTest, SharedInstanceDestroyedWithItsSceneCountsAsNone) {
  World world;
  GameObject* first = world.CreateObject("Manager");
  first->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), first->GetComponent<Manager>());

  GameObject* second = world.CreateObject("Manager 2");
  second->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), first->GetComponent<Manager>()) << "the first one stays";

  // No object is marked to survive, so the switch destroys the registered manager and the place
  // becomes free for the third one.
  world.RequestSceneSwitch("Next");
  world.Step(1.0 / 60);
  EXPECT_FALSE(Manager::instance);

  GameObject* third = world.CreateObject("Manager 3");
  third->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), third->GetComponent<Manager>());
}

TEST(SceneSwitchTest, KeepsSurvivorsDestroysTheRestAndAddsTheNewSceneAtTheEndOfTheFrame) {
  World world;
  auto loaded = GameObject::Create("Loaded MainMenu");
  auto* loadedHealth = loaded->AddComponent<Health>();
  GameObject* keeper = world.CreateObject("Music");
  GameObject* keeperChild = world.CreateObject("Track", keeper);
  // Marking the child keeps its root as well: both "Music" and "Music/Track" are still found after
  // the switch.
  world.DontDestroyOnLoad(*keeperChild);
  Handle<GameObject> doomed(world.CreateObject("Level prop"));

  world.RequestSceneSwitch("MainMenu", {loaded});
  // The pending request keeps the object alive by itself, so loadedHealth stays usable after the
  // test gives up its own reference.
  loaded.reset();
  EXPECT_TRUE(world.sceneSwitchPending());
  EXPECT_TRUE(doomed);
  EXPECT_FALSE(loadedHealth->isActiveAndEnabled()) << "nothing of the new scene runs before the switch";
  world.Step(1.0 / 60);

  EXPECT_FALSE(doomed);
  EXPECT_EQ(world.Find("Music"), keeper);
  EXPECT_EQ(world.Find("Music/Track"), keeperChild);
  EXPECT_NE(world.Find("Loaded MainMenu"), nullptr);
  EXPECT_TRUE(loadedHealth->isActiveAndEnabled());
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  EXPECT_FALSE(world.sceneSwitchPending());
}

}  // namespace
}  // namespace engine
