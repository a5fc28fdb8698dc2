/*
 * Drives a World frame by frame with Step and checks which lifecycle callbacks reach components,
 * and in what order, through a list of strings that Recorder components append to. An expected
 * list is the whole history since the test began or last cleared it. Awake, OnEnable and OnDisable
 * show up right after the call that causes them, while Start and the updates come from Step. Hook
 * lets a test change the world from inside a frame, and Registry with Member checks that a
 * subsystem is still there when objects are torn down.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "tests/engine/core/EventLog.h"

namespace engine {
namespace {

using testing::EventLog;
using testing::MakeEventLog;
using testing::Recorder;
using Events = std::vector<std::string>;

// In seconds; the delayed destroy test counts on 30 of these making about half a second.
constexpr double kFrame = 1.0 / 60;

// Runs a hook from Update once, on the frame it is armed.
class Hook : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // The member is emptied before the call, so a hook that sets onUpdate again while it runs arms
    // the next frame instead of being wiped on return. An empty function tests false, so an
    // unarmed frame does nothing.
    if (auto run = std::exchange(onUpdate, nullptr)) run();
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  World world;
  // Used like a pointer: the recorders and the test see one list, so clearing it here drops what
  // they wrote.
  EventLog events = MakeEventLog();
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceStartBeforeTheFirstUpdate) {
  GameObject* object = world.CreateObject("Soldier");
  object->AddComponent<Recorder>(events, "a");
  // Nothing has been stepped yet, so both entries come from inside AddComponent.
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable"}));

  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Interface",
                             "a.Update", "a.LateUpdate", "a.Interface"}));
}

TEST_F(LifecycleTest, EveryStartOfAFrameRunsBeforeAnyUpdate) {
  GameObject* object = world.CreateObject("Pair");
  object->AddComponent<Recorder>(events, "a");
  object->AddComponent<Recorder>(events, "b");
  // Drops the Awake and OnEnable entries of both recorders, so that index 0 is the first call of
  // the frame.
  events->clear();
  world.Step(kFrame);
  EXPECT_EQ(std::vector<std::string>(events->begin(), events->begin() + 4),
            (Events{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivatedAndAwakeRunsOnce) {
  GameObject* object = world.CreateObject("Sleeper");
  // Switched off before the component is added; on an active object AddComponent would run Awake
  // at once.
  object->SetActive(false);
  object->AddComponent<Recorder>(events, "a");
  world.Step(kFrame);
  EXPECT_TRUE(events->empty());

  // On, off and on again without a step: Awake comes with the first activation alone, OnEnable
  // with both.
  object->SetActive(true);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

// Inactive components leave the start queue; activation queues them again, once.
TEST_F(LifecycleTest, AComponentActivatedFramesLaterStartsOnceBeforeItsFirstUpdate) {
  GameObject* object = world.CreateObject("Reserve");
  object->SetActive(false);
  object->AddComponent<Recorder>(events, "a");
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  // Two activations before one step would give two a.Start entries if each of them queued the
  // component separately.
  object->SetActive(true);
  object->SetActive(false);
  object->SetActive(true);
  world.Step(kFrame);
  // Once started, going off and on logs OnDisable and OnEnable but brings no second Start.
  object->SetActive(false);
  object->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                             "a.LateUpdate", "a.Interface", "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate",
                             "a.Interface"}));
}

TEST_F(LifecycleTest, ActivityNeedsEveryAncestorActive) {
  GameObject* root = world.CreateObject("Root");
  GameObject* middle = world.CreateObject("Middle", root);
  GameObject* leaf = world.CreateObject("Leaf", middle);
  leaf->AddComponent<Recorder>(events, "leaf");
  events->clear();

  // Reaches the leaf two levels down as OnDisable, while the leaf's own flag stays true.
  root->SetActive(false);
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());
  // The leaf is already inactive here, and it stays so when root comes back because middle is now
  // off. Neither call changes its effective state, so neither logs; four SetActive calls give one
  // OnDisable and one OnEnable.
  middle->SetActive(false);
  root->SetActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy());
  middle->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(*events, (Events{"leaf.OnDisable", "leaf.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNeitherStartedNorUpdated) {
  GameObject* object = world.CreateObject("Object");
  auto* recorder = object->AddComponent<Recorder>(events, "a");
  // AddComponent has already enabled it, hence the a.OnEnable before a.OnDisable. The step that
  // follows adds nothing.
  recorder->SetEnabled(false);
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable"}));

  events->clear();
  // The Start held back while disabled comes in the first frame after enabling, ahead of Update.
  recorder->SetEnabled(true);
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Interface"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsAndUpdatesFromTheNextFrame) {
  GameObject* object = world.CreateObject("Spawner");
  auto* hook = object->AddComponent<Hook>();
  // Takes the hook through its own first frame, so the armed step below is an ordinary one.
  world.Step(kFrame);
  // Awake and OnEnable run inside this call, in the middle of the update pass; Start and Update
  // wait for the next step.
  hook->onUpdate = [&] { world.CreateObject("Spawned")->AddComponent<Recorder>(events, "new"); };
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"new.Awake", "new.OnEnable"}));
  events->clear();
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"new.Start", "new.Update", "new.LateUpdate", "new.Interface"}));
}

TEST_F(LifecycleTest, DestroyedDuringAFrameIsSkippedAtOnceAndGoesAtTheEndOfTheFrame) {
  // Created before the victim, so its Update runs while the victim's is still to come. A missing
  // victim.Update in the list is what shows the skip.
  GameObject* killer = world.CreateObject("Killer");
  auto* hook = killer->AddComponent<Hook>();
  GameObject* victim = world.CreateObject("Victim");
  victim->AddComponent<Recorder>(events, "victim");
  world.Step(kFrame);
  events->clear();

  // Turns false once the object is gone; the raw victim pointer must not be followed after the
  // step.
  Handle<GameObject> handle(victim);
  hook->onUpdate = [&] { world.Destroy(victim); };
  world.Step(kFrame);
  EXPECT_EQ(*events, (Events{"victim.OnDisable", "victim.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* object = world.CreateObject("Shell");
  Handle<GameObject> handle(object);
  world.Destroy(object, 0.5f);
  // At scale 0 a full second of frames adds nothing to the clock that the delay is measured on.
  world.SetTimeScale(0);
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_TRUE(handle);
  world.SetTimeScale(1);
  // 29 frames make 29/60, about 0.483, short of 0.5. The 30th lands on 0.5 give or take rounding,
  // so two more steps are taken before the object must be gone.
  for (int i = 0; i < 29; ++i) world.Step(kFrame);
  EXPECT_TRUE(handle);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* object = world.CreateObject("Object");
  auto* recorder = object->AddComponent<Recorder>(events, "a");
  Handle<Recorder> handle(recorder);
  world.Destroy(recorder);
  // The object stops listing the component at once, though the handle is checked for false only
  // after the step.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  world.Step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.Find("Object"), object);
  // Destroyed before its first frame, the component gets no Start or Update.
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiatingAnActiveTemplateRunsAwakeAndOnEnableAtOnce) {
  auto prefab = GameObject::Create("Enemy");
  prefab->AddComponent<Recorder>(events, "enemy");
  // Putting an unrelated object into the world must not wake the template.
  world.CreateObject("Anchor");
  EXPECT_TRUE(events->empty()) << "a template outside the world gets no lifecycle";

  GameObject* copy = world.Instantiate(*prefab, {1, 2, 3}, Quaternion::Identity());
  // The copy logs under the same name to the same list, so the recorder's data came along, yet it
  // is a component of its own.
  EXPECT_EQ(*events, (Events{"enemy.Awake", "enemy.OnEnable"}));
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
  EXPECT_NE(copy->GetComponent<Recorder>(), prefab->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, WorldTeardownDisablesAndDestroysEverything) {
  {
    // Ends at the inner brace without a single step; the list belongs to the fixture and can still
    // be read afterwards.
    World local;
    local.CreateObject("A")->AddComponent<Recorder>(events, "a");
  }
  EXPECT_EQ(*events, (Events{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// A subsystem that components use from their OnDestroy, as colliders leave the physics world.
class Registry : public WorldSubsystem {
 public:
  explicit Registry(World&) {}
  int members = 0;
};

class Member : public Component {
 public:
  // The first Member to wake makes the registry, since Subsystem creates it on first request.
  void Awake() override { ++world()->Subsystem<Registry>().members; }
  // Runs during teardown too, so the world must let its objects go before its subsystems.
  void OnDestroy() override { --world()->Subsystem<Registry>().members; }
};

TEST_F(LifecycleTest, SubsystemIsMadeOnceAndOutlivesTheObjectsAtTeardown) {
  // On the heap, so that the test can end its life at a chosen point.
  auto local = std::make_unique<World>();
  local->CreateObject("A")->AddComponent<Member>();
  local->CreateObject("B")->AddComponent<Member>();
  // Dangles after the reset below, so the count is read before it.
  Registry& registry = local->Subsystem<Registry>();
  EXPECT_EQ(&registry, &local->Subsystem<Registry>());
  EXPECT_EQ(registry.members, 2);
  local.reset();  // OnDestroy reaches the registry; ASan would report a use after free
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameEndOfFrame) {
  class Chain : public Component {
   public:
    explicit Chain(Handle<GameObject> next) : next_(next) {}
    void OnDestroy() override {
      // The next object may already be gone when this runs, which is why it is held by handle and
      // tested first.
      if (next_) world()->Destroy(next_.get());
    }

   private:
    Handle<GameObject> next_;
  };
  // Made before the first object, whose Chain needs a handle to it.
  GameObject* second = world.CreateObject("Second");
  GameObject* first = world.CreateObject("First");
  first->AddComponent<Chain>(Handle<GameObject>(second));
  Handle<GameObject> secondHandle(second);
  world.Destroy(first);
  // A single step must remove both: the Destroy made from OnDestroy joins the removal already
  // under way instead of waiting a frame.
  world.Step(kFrame);
  EXPECT_FALSE(secondHandle);
  EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace engine
