/*
 * Checks how a button press travels: first to the operations bound on the button, then to its
 * listeners. Both ends write into one shared list, the Receiver with its object's name in front
 * and the listeners with a fixed word, so one comparison shows who was reached, with which
 * argument and in what order. The fixture puts a Continue button under a Canvas and gives it one
 * listener; tests add receivers, press and compare the list. The captured log shows which misuse
 * was reported and that ordinary presses stay silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;
using Events = std::vector<std::string>;

// Answers the operations a scene binds buttons to, writing what it got into a shared list.
class Receiver : public Component {
 public:
  explicit Receiver(Events& events) : events_(&events) {}
  // The strings given here are the names bindings use, so an operation has to be registered here
  // before a binding can reach it by name.
  static void Describe(ComponentType::Builder& type) {
    type.Operation<&Receiver::Ping>("Ping")
        .Operation<&Receiver::Chapter>("Chapter")
        .Operation<&Receiver::Scale>("Scale")
        .Operation<&Receiver::Unlock>("Unlock");
  }
  void Ping() { Note("Ping"); }
  void Chapter(int number) { Note("Chapter " + std::to_string(number)); }
  void Scale(float factor) { Note("Scale " + std::to_string(factor)); }
  void Unlock(std::string id) { Note("Unlock " + id); }

 private:
  // The object's name is read when the operation runs, not when the binding is made, so a copy
  // renamed before the press shows up under its new name.
  void Note(const std::string& what) { events_->push_back(gameObject().name() + "." + what); }
  // The list outlives every world of a test; components hold no references, so a pointer.
  Events* events_;
};

class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() {
    button->AddListener([this] { events.push_back("listener"); });
  }

  // Members are built in this order, which the initializers rely on: the world before its objects,
  // the canvas before its child and the object before its button. The constructor body runs after
  // them all.
  LogCapture log;
  World world;
  Events events;
  GameObject* canvas = world.CreateObject("Canvas");
  GameObject* object = world.CreateObject("Continue", canvas);
  Button* button = object->AddComponent<Button>();
};

TEST_F(ButtonTest, PressCountsOnlyWhileInteractableActiveAndEnabled) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool heard;
  };
  const Case cases[] = {
      {"as made", [] {}, true},
      {"not interactable", [this] { button->SetInteractable(false); }, false},
      {"disabled", [this] { button->SetEnabled(false); }, false},
      {"object inactive", [this] { object->SetActive(false); }, false},
      {"parent inactive", [this] { canvas->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Undoes the case before, so that each row differs from a working button in one switch only.
    // Without it, "disabled" would still be not interactable and would pass for the wrong reason.
    button->SetInteractable(true);
    button->SetEnabled(true);
    object->SetActive(true);
    canvas->SetActive(true);
    c.arrange();
    button->Press();
    EXPECT_EQ(events, c.heard ? Events{"listener"} : Events{});
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ButtonTest, PressAnswersByNameAsScriptsAndBindingsClickIt) {
  EXPECT_TRUE(object->SendMessage("Press"));
  EXPECT_EQ(events, Events{"listener"});
}

TEST_F(ButtonTest, BindingsSendTheirOperationWithTheStoredArgumentBeforeListeners) {
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Receiver>(events);
  std::string id = "sniper_kills";
  button->AddOperationBinding(menu, "Ping");
  button->AddOperationBinding(menu, "Chapter", 3);
  button->AddOperationBinding(menu, "Scale", 0.5f);
  button->AddOperationBinding(menu, "Unlock", id);
  // The binding must hold its own copy of the argument: the press below still has to deliver
  // "sniper_kills". The float arrives as "0.500000" because std::to_string prints six decimals.
  id = "changed after binding";

  button->Press();
  EXPECT_EQ(events, (Events{"Menu.Ping", "Menu.Chapter 3", "Menu.Scale 0.500000", "Menu.Unlock sniper_kills",
                            "listener"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ButtonTest, BindingToADestroyedTargetIsReportedAndThePressGoesOn) {
  GameObject* gone = world.CreateObject("Gone");
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Receiver>(events);
  button->AddOperationBinding(gone, "Ping");
  button->AddOperationBinding(menu, "Ping");
  world.Destroy(gone);
  // Lets a frame pass, so that the press comes after the step that follows the destruction and not
  // in the middle of it.
  world.Step(kFrame);

  button->Press();
  EXPECT_EQ(events, (Events{"Menu.Ping", "listener"}));
  EXPECT_EQ(log.Count("no longer exists"), 1);
}

TEST_F(ButtonTest, BindingWithoutTargetOrOperationIsRefused) {
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Receiver>(events);
  button->AddOperationBinding(nullptr, "Ping");
  button->AddOperationBinding(menu, "");
  EXPECT_EQ(log.Count("refused"), 2);

  button->Press();
  EXPECT_EQ(events, Events{"listener"});
}

// The first press must work on the listeners it started with: the first one empties the list, adds
// three and locks the button, yet "second" is still called and no "added" is. The second press
// finds the button locked and adds nothing. Once unlocked, the third press reaches just the three
// new listeners.
TEST_F(ButtonTest, ListenersChangedDuringAPressCountFromTheNextPress) {
  // Long enough to live on the heap, so a listener destroyed while it runs is caught by ASan.
  const std::string first = "first listener, still running after its own removal";
  button->RemoveAllListeners();
  button->AddListener([this, first] {
    button->RemoveAllListeners();
    for (int i = 0; i < 3; ++i) button->AddListener([this] { events.push_back("added"); });
    // Locks the button, as a button that locks itself after a press does.
    button->SetInteractable(false);
    events.push_back(first);
  });
  button->AddListener([this] { events.push_back("second"); });

  button->Press();
  EXPECT_EQ(events, (Events{first, "second"}));
  button->Press();
  EXPECT_EQ(events, (Events{first, "second"}));
  button->SetInteractable(true);
  button->Press();
  EXPECT_EQ(events, (Events{first, "second", "added", "added", "added"}));
}

// A binding to popup lies inside the copied tree and must move to the copy, while menu lies
// outside it and stays the target. Had the first binding kept the original, the list would begin
// with "Popup.Ping".
TEST_F(ButtonTest, CopyKeepsListenersAndBindingsFollowObjectsInsideTheCopiedTree) {
  GameObject* menu = world.CreateObject("Menu");
  menu->AddComponent<Receiver>(events);
  GameObject* popup = world.CreateObject("Popup");
  popup->AddComponent<Receiver>(events);
  GameObject* close = world.CreateObject("Close", popup);
  auto* closeButton = close->AddComponent<Button>();
  closeButton->AddListener([this] { events.push_back("listener"); });
  closeButton->AddOperationBinding(popup, "Ping");
  closeButton->AddOperationBinding(menu, "Ping");

  GameObject* copy = world.Instantiate(*popup);
  copy->SetName("PopupCopy");
  copy->FindChild("Close")->GetComponent<Button>()->Press();
  EXPECT_EQ(events, (Events{"PopupCopy.Ping", "Menu.Ping", "listener"}));
}

}  // namespace
}  // namespace engine
