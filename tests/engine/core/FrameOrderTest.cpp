/*
 * Pins the order of passes within one World frame by having a system, a component and two
 * recorders write to one shared log. A first frame gets the components started and its entries are
 * thrown away; the second frame, which also holds a destruction and a scene switch, is compared as
 * a whole list.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/core/EventLog.h"

namespace engine {
namespace {

using testing::EventLog;
using testing::MakeEventLog;
using Events = std::vector<std::string>;

class OrderSystem : public FrameSystem {
 public:
  explicit OrderSystem(EventLog log) : log_(std::move(log)) {}
  void BeginFrame(World&) override { log_->push_back("input"); }
  void FixedStep(World&, float) override { log_->push_back("fixed"); }
  void Render(World&) override { log_->push_back("render"); }

 private:
  EventLog log_;
};

class OrderComponent : public Component {
 public:
  explicit OrderComponent(EventLog log) : log_(std::move(log)) {}
  static void Describe(ComponentType::Builder& type) { type.Operation<&OrderComponent::Delayed>("Delayed"); }
  void Start() override {
    StartRoutine(Resumes());
    // The period equals the test's step of 0.02, so one call comes due in the measured frame.
    InvokeRepeating("Delayed", 0, 0.02f);
  }
  void Update() override { log_->push_back("update"); }
  void LateUpdate() override { log_->push_back("late"); }
  void OnInterfacePass() override { log_->push_back("interface"); }
  void Delayed() { log_->push_back("delayed"); }
  Routine Resumes() {
    while (true) {
      // Waiting before the first write keeps "routine" out of the log until the routine is
      // resumed.
      co_await NextFrame();
      log_->push_back("routine");
    }
  }

 private:
  EventLog log_;
};

TEST(FrameOrderTest, OneFrameRunsEveryPassInTheContractOrder) {
  EventLog events = MakeEventLog();
  World world;
  OrderSystem system(events);
  world.AddSystem(system);
  world.CreateObject("Object")->AddComponent<OrderComponent>(events);
  GameObject* doomed = world.CreateObject("Doomed");
  doomed->AddComponent<OrderComponent>(events);
  doomed->AddComponent<testing::Recorder>(events, "doomed");
  // Built outside the world, so its Awake and OnEnable wait for the scene switch.
  auto next = GameObject::Create("Next");
  next->AddComponent<testing::Recorder>(events, "next");
  world.Step(0.02);
  events->clear();

  // The destroyed object is skipped at once, its routines and delayed calls too, and goes at the
  // end of the frame, before the scene switch brings in the next scene.
  world.Destroy(doomed);
  world.RequestSceneSwitch("Next", {next});
  world.Step(0.02);
  // Each pass appears once although two objects had an OrderComponent, which shows that the
  // destroyed one was skipped. "next" has no Start yet because it arrives after the frame's
  // passes.
  EXPECT_EQ(*events, (Events{"input", "fixed", "update", "routine", "delayed", "late", "interface", "render",
                             "doomed.OnDisable", "doomed.OnDestroy", "next.Awake", "next.OnEnable"}));
}

}  // namespace
}  // namespace engine
