/*
 * Feeds hand-built SDL events to an SdlInput and checks what comes out in an engine world:
 * pointer, keys, buttons, touch controls, text fields and menu focus. The free functions build one
 * event apiece, and the fixture lays out widgets and sends the common down and up pairs. Button
 * presses and text edits show up as soon as the event is handled, so those tests read the result
 * straight away. Pointer, key, touch button and look zone state is read after a world step, and
 * stick movement also needs BeforeFrame ahead of that step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"
#include "engine/rendering/MenuFocus.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "sdl/input/SdlInput.h"

namespace sdl {
namespace {

using engine::Vector2;
using Events = std::vector<std::string>;
// One frame at 60 per second; the stick test also multiplies by it to get the drag of a single
// frame.
constexpr double kFrame = 1.0 / 60;

// Answers the operations the default bindings press buttons for, noting each.
class Receiver : public engine::Component {
 public:
  // Keeps a pointer to the fixture's list, so operations and button listeners write to one
  // sequence and their order can be compared.
  explicit Receiver(Events& events) : events_(&events) {}
  static void Describe(engine::ComponentType::Builder& type) {
    // The string is the name a binding looks the operation up by, and the methods below note the
    // same strings. "Hide" is not among them, so a button bound to it adds only its own name to
    // the events.
    type.Operation<&Receiver::CoverLeft>("changeCoverLeft")
        .Operation<&Receiver::ThrowGrenade>("ThrowGrenade")
        .Operation<&Receiver::PauseClick>("PauseClick")
        .Operation<&Receiver::ResumeClick>("ResumeClick");
  }
  void CoverLeft() { events_->push_back("changeCoverLeft"); }
  void ThrowGrenade() { events_->push_back("ThrowGrenade"); }
  void PauseClick() { events_->push_back("PauseClick"); }
  void ResumeClick() { events_->push_back("ResumeClick"); }

 private:
  Events* events_;
};

// The braces zero the whole event, so fields not set here are 0. A `which` of 0 stands for a real
// mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// Takes window units with y running down, as SDL reports them. Moving does not press, so a drag
// needs a MouseButton before it.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Here x and y are shares of the window from 0 to 1, with y running down, not window units. The
// device must differ from SDL_MOUSE_TOUCHID unless the test wants a touch that SDL made from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A nonzero repeat marks the key-downs that a held key keeps sending; bindings skip them, but a
// text field's backspace obeys them.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.sym = key;
  return event;
}

// Copies at most one byte less than the buffer. The event is zeroed first, so the text stays
// terminated even when strncpy cuts it short.
SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
  return event;
}

// The pad is a joystick instance ID. PadAxis has the same default, so buttons and axes sent
// without an ID come from one pad.
SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 7) {
  SDL_Event event{};
  event.type = type;
  event.cbutton.which = pad;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// SDL's axis values run from -32768 to 32767 for sticks and from 0 to 32767 for triggers. A
// stick's y grows downwards.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 7) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = pad;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

// SDL gives `which` two meanings: a device index when a pad is added, and an instance ID when it
// is removed.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
  SDL_Event event{};
  event.type = type;
  event.cdevice.which = which;
  return event;
}

// Carries no key, button or finger, so whatever is held has to be let go by the receiver of the
// event.
SDL_Event FocusLost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return event;
}

// A 1280x720 canvas drawn on a high-DPI window: 640x360 window units, 1280x720 pixels, so that
// canvas units are pixels and a window unit is two of them. Widgets are placed by their
// bottom-left corner.
class SdlInputTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so canvas and receiverObject already exist.
  // Anchors from 0 to 1 with no size delta stretch the canvas over its whole parent area.
  SdlInputTest() {
    auto* rect = canvas->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    receiverObject->AddComponent<Receiver>(events);
  }

  // Anchors on the parent's lower left and a pivot on the widget's own make the anchored position
  // the corner and the size delta the plain size. Without a parent the widget goes on the canvas,
  // where later widgets lie above earlier ones.
  engine::GameObject* Widget(const std::string& name, Vector2 corner, Vector2 size, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = world.CreateObject(name, parent ? parent : canvas);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(corner);
    rect->SetSizeDelta(size);
    return object;
  }

  engine::Button* AddButton(const std::string& name, Vector2 corner, Vector2 size) {
    auto* button = Widget(name, corner, size)->AddComponent<engine::Button>();
    // The name is captured by value because the listener runs long after this call has returned.
    button->AddListener([this, name] { events.push_back(name); });
    return button;
  }

  // A press notes two events: the operation first, then the button's name from the listener,
  // although the listener was added earlier. Tests that compare events rely on that order.
  engine::Button* AddBoundButton(const std::string& name, const std::string& operation, Vector2 corner) {
    engine::Button* button = AddButton(name, corner, {50, 50});
    button->AddOperationBinding(receiverObject, operation);
    return button;
  }

  // The object is called "FireButton" for the name "Fire", but the touch button itself gets the
  // bare name, which is what Held asks for.
  engine::TouchButton* AddTouchButton(const std::string& name, Vector2 corner, Vector2 size) {
    return Widget(name + "Button", corner, size)->AddComponent<engine::TouchButton>(name);
  }

  // A click at window coordinates, pressed and released at the same place.
  void Click(int x, int y) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y));
  }

  // The key-up matters: without it the next press of the same key would come while the key is
  // still down.
  void Tap(SDL_Keycode key) {
    input.Handle(Key(SDL_KEYDOWN, key));
    input.Handle(Key(SDL_KEYUP, key));
  }

  // Sends down and up with no frame between them, which is enough for bindings and menu moves
  // because they act on the event.
  void PadTap(SDL_GameControllerButton button) {
    input.Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, button));
    input.Handle(PadButton(SDL_CONTROLLERBUTTONUP, button));
  }

  // Reads the state as of the last world step, so step the world after an event before asking.
  bool Held(const char* touchButton) {
    return world.Subsystem<engine::TouchControls>().Button(touchButton).held;
  }

  // Comes first so that it is already capturing while the world and the input are built.
  engine::LogCapture log;
  engine::World world;
  Events events;
  engine::GameObject* canvas = world.CreateObject("Canvas");
  engine::GameObject* receiverObject = world.CreateObject("Controller");
  // Built from the world, so it must be declared after it. The sizes are the window's and then the
  // drawable's, a scale of 2 both ways.
  SdlInput input{world, Bindings::Defaults(), {640, 360}, {1280, 720}};
  // The engine's own input state, owned by the world; tests read here what SdlInput passed on.
  engine::Input& pointer = world.Subsystem<engine::Input>();
};

TEST_F(SdlInputTest, TheMouseIsThePointerInDrawablePixelsWithYUp) {
  input.Handle(MouseMotion(10, 20));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  world.Step(kFrame);
  // A window position stands for the middle of its unit: (10 + 0.5) * 2 = 21, and 720 - (20 + 0.5)
  // * 2 = 679.
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{21, 679}));
  EXPECT_TRUE(pointer.pointerButton().pressedThisFrame);
  input.Handle(MouseMotion(60, 10));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 10));
  world.Step(kFrame);
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{121, 699}));
  // The drag is the difference of the two converted positions, 121 - 21 and 699 - 679, so moving
  // up gives a positive y.
  EXPECT_EQ(pointer.dragDelta(), (Vector2{100, 20}));
  EXPECT_TRUE(pointer.pointerButton().releasedThisFrame);
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAtItsShareOfTheDrawable) {
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
  input.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));
  world.Step(kFrame);
  // 0.25 * 1280 = 320 and (1 - 0.75) * 720 = 180. Shares need no half-unit shift, and the second
  // finger's moves leave the pointer alone.
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{320, 180}));
  EXPECT_TRUE(pointer.pointerButton().held);
  input.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
  world.Step(kFrame);
  // Lifting the second finger must not release the pointer, which belongs to finger 7 until that
  // one goes up.
  EXPECT_TRUE(pointer.pointerButton().held);
  input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  world.Step(kFrame);
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{640, 360}));
  EXPECT_TRUE(pointer.pointerButton().releasedThisFrame);
}

// SDL can report a touch again as a mouse event and a mouse press again as a touch. Taking both
// would press things twice, so the marked copies are dropped and the pointer stays at its starting
// point.
TEST_F(SdlInputTest, EventsSdlRepeatsFromTheOtherDeviceAreIgnored) {
  input.Handle(MouseMotion(100, 100, SDL_TOUCH_MOUSEID));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID));
  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  world.Step(kFrame);
  EXPECT_FALSE(pointer.pointerButton().held);
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{}));
}

TEST_F(SdlInputTest, AButtonIsPressedWhenThePressEndsOverIt) {
  // The edge cases depend on the half-unit shift: window row 309 becomes y 101 and lies inside
  // 100..200, while row 310 becomes 99 and misses. At the top, row 260 gives 199 and row 259 gives
  // 201.
  AddButton("Play", {100, 100}, {200, 100});  // window units 50..150 x 260..310
  struct Case {
    const char* name;
    int downX, downY, upX, upY;
    bool pressed;
  };
  const Case cases[] = {
      {"inside", 60, 300, 140, 270, true},
      {"left the button", 60, 300, 200, 300, false},
      {"came onto it", 200, 300, 60, 300, false},
      {"on its bottom row", 60, 309, 60, 309, true},
      {"just below it", 60, 310, 60, 310, false},
      {"on its top row", 60, 260, 60, 260, true},
      {"just above it", 60, 259, 60, 259, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.downX, c.downY));
    // The release is what decides, but the press must have begun on the button too, as the "came
    // onto it" case shows.
    input.Handle(MouseMotion(c.upX, c.upY));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.upX, c.upY));
    EXPECT_EQ(events, c.pressed ? Events{"Play"} : Events{});
  }
}

TEST_F(SdlInputTest, APressLandsOnTheTopmostWidgetThatTakesPresses) {
  AddButton("Below", {0, 0}, {200, 200});
  engine::Button* above = AddButton("Above", {0, 0}, {200, 200});
  struct Case {
    const char* name;
    bool aboveInteractable;
    bool aboveActive;
    const char* heard;
  };
  const Case cases[] = {
      {"drawn later", true, true, "Above"},
      {"the one above cannot be pressed", false, true, "Below"},
      {"the one above is hidden", true, false, "Below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Both flags are set for each case, so nothing carries over from the case before.
    above->SetInteractable(c.aboveInteractable);
    above->gameObject().SetActive(c.aboveActive);
    // Becomes (101, 119) on the canvas, inside both buttons, so only their order and state decide
    // who hears it.
    Click(50, 300);
    EXPECT_EQ(events, Events{c.heard});
  }
}

TEST_F(SdlInputTest, TogglesFlipOnAClick) {
  auto* toggle = Widget("Sound", {0, 0}, {100, 100})->AddComponent<engine::Toggle>();
  Click(10, 350);
  EXPECT_TRUE(toggle->isOn());
  // Lands at about (13, 7) on the canvas, inside the toggle, so a tap flips it back just as the
  // click flipped it on.
  input.Handle(Finger(SDL_FINGERDOWN, 3, 0.01f, 0.99f));
  input.Handle(Finger(SDL_FINGERUP, 3, 0.01f, 0.99f));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(SdlInputTest, TouchButtonsAreHeldWhileTheFingerOrMouseIsDown) {
  AddTouchButton("Fire", {1000, 0}, {200, 200});
  AddTouchButton("Block", {0, 0}, {200, 200});
  // The two fingers land at (1152, 72) and (64, 36), one on each button, and are followed
  // separately by their finger IDs.
  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f));
  input.Handle(Finger(SDL_FINGERDOWN, 2, 0.05f, 0.95f));
  world.Step(kFrame);
  EXPECT_TRUE(Held("Fire"));
  EXPECT_TRUE(Held("Block"));
  // The middle of the screen lies outside both buttons; the finger keeps the button it went down
  // on.
  input.Handle(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f));
  world.Step(kFrame);
  EXPECT_TRUE(Held("Fire")) << "a finger sliding off a touch button still holds it";
  input.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  world.Step(kFrame);
  EXPECT_FALSE(Held("Fire"));
  EXPECT_TRUE(Held("Block"));

  // Becomes (1101, 19), on the Fire button itself, so the mouse holds it directly as a finger
  // does.
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 550, 350));
  world.Step(kFrame);
  EXPECT_TRUE(Held("Fire"));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 550, 350));
  world.Step(kFrame);
  EXPECT_FALSE(Held("Fire"));
}

TEST_F(SdlInputTest, DragsOnTheLookZoneReachItInPixels) {
  auto* zone = Widget("Look", {640, 0}, {640, 720})->AddComponent<engine::TouchLookZone>();
  zone->smoothing = 0.5f;
  input.Handle(Finger(SDL_FINGERDOWN, 4, 0.75f, 0.5f));
  input.Handle(Finger(SDL_FINGERMOTION, 4, 0.8f, 0.25f));
  input.Handle(Finger(SDL_FINGERMOTION, 4, 0.85f, 0.25f));
  world.Step(kFrame);
  // Moves within a frame add up: 64 + 64 across and 180 up, with y turned round. The zone then
  // scales the sum by its smoothing of 0.5, giving (64, 90).
  EXPECT_EQ(zone->lookDelta(), (Vector2{128 * 0.5f, 180 * 0.5f}));
  input.Handle(Finger(SDL_FINGERUP, 4, 0.85f, 0.25f));
  // Finger 4 has already been lifted, so this move belongs to no drag and the next frame sees no
  // delta.
  input.Handle(Finger(SDL_FINGERMOTION, 4, 0.95f, 0.25f));
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), (Vector2{}));

  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 200));
  input.Handle(MouseMotion(390, 210));
  world.Step(kFrame);
  // Ten window units left and down are 20 pixels each way, halved by the smoothing.
  EXPECT_EQ(zone->lookDelta(), (Vector2{-10, -10}));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 390, 210));
  input.Handle(MouseMotion(300, 210));
  world.Step(kFrame);
  EXPECT_EQ(zone->lookDelta(), (Vector2{}));
}

TEST_F(SdlInputTest, TheLeftMouseButtonFiresUnlessItClicksAWidget) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  AddButton("Pause", {0, 620}, {100, 100});
  // Covers the right half, the Fire button included, and is added last. The look zone must not
  // count as a clicked widget, or the mouse could not fire while aiming.
  Widget("Look", {640, 0}, {640, 720})->AddComponent<engine::TouchLookZone>();
  struct Case {
    const char* name;
    int x, y;
    bool fires;
  };
  // The last click becomes (21, 699), on Pause in the upper left corner, so the press goes to that
  // button and Fire stays up.
  const Case cases[] = {{"on nothing", 100, 200, true}, {"on the look zone", 400, 100, true}, {"on a button", 10, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y));
    world.Step(kFrame);
    EXPECT_EQ(Held("Fire"), c.fires);
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y));
    world.Step(kFrame);
    EXPECT_FALSE(Held("Fire"));
  }
}

TEST_F(SdlInputTest, TheRightMouseButtonZoomsWhereverItIs) {
  AddTouchButton("Zoom", {1100, 0}, {100, 100});
  AddButton("Pause", {0, 620}, {100, 100});
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  world.Step(kFrame);
  EXPECT_TRUE(Held("Zoom"));
  // The right button does not act as the pointer, so Pause under it is not pressed either.
  EXPECT_FALSE(pointer.pointerButton().held);
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10));
  world.Step(kFrame);
  EXPECT_FALSE(Held("Zoom"));
  EXPECT_TRUE(events.empty());
}

TEST_F(SdlInputTest, KeysPressTheButtonsBoundToTheirOperations) {
  AddBoundButton("CoverLeft", "changeCoverLeft", {0, 0});
  AddBoundButton("Grenade", "ThrowGrenade", {100, 0});
  Tap(SDLK_q);
  Tap(SDLK_LEFT);
  Tap(SDLK_g);
  // Q and the left arrow are both bound to the same operation, so it appears twice, each time
  // followed by the button's name.
  EXPECT_EQ(events, (Events{"changeCoverLeft", "CoverLeft", "changeCoverLeft", "CoverLeft", "ThrowGrenade", "Grenade"}));
  events.clear();
  input.Handle(Key(SDL_KEYDOWN, SDLK_q));
  input.Handle(Key(SDL_KEYDOWN, SDLK_q, 1));
  input.Handle(Key(SDL_KEYDOWN, SDLK_q, 1));
  // One real press notes two events, the operation and the name; the two repeats add none.
  EXPECT_EQ(events.size(), 2u) << "the key's auto-repeat presses nothing more";
}

TEST_F(SdlInputTest, ACapturedPressSetsOffNothingAndNewBindingsTakeEffectAtOnce) {
  AddBoundButton("Grenade", "ThrowGrenade", {100, 0});
  AddButton("Pause", {0, 620}, {100, 100});
  std::vector<std::string> taken;
  // A capture is used up by the first press it takes, so the test arms it again before the click.
  const auto capture = [&] { input.CaptureNextKey([&](const std::string& key) { taken.push_back(key); }); };
  capture();
  Tap(SDLK_g);
  Tap(SDLK_g);
  EXPECT_EQ(taken, std::vector<std::string>{"G"}) << "only the next press is taken";
  EXPECT_EQ(events, (Events{"ThrowGrenade", "Grenade"})) << "the second press throws";
  events.clear();
  capture();
  Click(10, 10);
  // The click leaves the capture armed, which is why the right button below is still taken, even
  // though it is over Pause.
  EXPECT_EQ(taken.size(), 1u) << "a click on a widget is the widget's";
  EXPECT_EQ(events, Events{"Pause"});
  events.clear();
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  EXPECT_EQ(taken.back(), "mouse right");

  Bindings rebound = Bindings::Defaults();
  // Position 4 in the default list is the grenade binding: afterwards G throws nothing and T does.
  rebound.Rebind(4, "t");
  input.SetBindings(rebound);
  Tap(SDLK_g);
  EXPECT_TRUE(events.empty());
  Tap(SDLK_t);
  EXPECT_EQ(events, (Events{"ThrowGrenade", "Grenade"}));
}

TEST_F(SdlInputTest, AKeyPressesTheFirstShownButtonOfItsOperations) {
  engine::Button* resume = AddBoundButton("Resume", "ResumeClick", {0, 0});
  AddBoundButton("Pause", "PauseClick", {100, 0});
  struct Case {
    const char* name;
    bool resumeActive;
    bool resumeInteractable;
    const char* operation;
  };
  const Case cases[] = {
      {"resume shown", true, true, "ResumeClick"},
      {"resume hidden", false, true, "PauseClick"},
      {"resume locked", true, false, "PauseClick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    resume->gameObject().SetActive(c.resumeActive);
    resume->SetInteractable(c.resumeInteractable);
    // Escape is bound to both operations. A hidden or locked Resume button is passed over, and the
    // press goes to Pause.
    Tap(SDLK_ESCAPE);
    ASSERT_FALSE(events.empty());
    // The operation is noted before the button's name, so the front of the list tells which button
    // was pressed.
    EXPECT_EQ(events.front(), c.operation);
  }
}

TEST_F(SdlInputTest, AKeyWithNothingToPressDoesNothingQuietly) {
  // These keys have default bindings, but the canvas holds no widgets. That is a normal state in a
  // scene, so it must not fill the log.
  for (SDL_Keycode key : {SDLK_g, SDLK_h, SDLK_SPACE, SDLK_r, SDLK_ESCAPE}) Tap(key);
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
  world.Step(kFrame);
  EXPECT_TRUE(events.empty());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SdlInputTest, KeysHoldTouchButtonsUntilTheLastOfTheirKeysIsUp) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  // A second input on the same world with a single binding: two keys, one touch button and no
  // operations. The fixture's own input gets no events here.
  SdlInput keyed(world, Bindings({{{"f", "return"}, "Fire", {}}}), {640, 360}, {1280, 720});
  keyed.Handle(Key(SDL_KEYDOWN, SDLK_f));
  keyed.Handle(Key(SDL_KEYDOWN, SDLK_RETURN));
  keyed.Handle(Key(SDL_KEYUP, SDLK_f));
  world.Step(kFrame);
  // Return is still down, so letting go of F alone must not release the button.
  EXPECT_TRUE(Held("Fire"));
  keyed.Handle(Key(SDL_KEYUP, SDLK_RETURN));
  world.Step(kFrame);
  EXPECT_FALSE(Held("Fire"));
}

TEST_F(SdlInputTest, KeysReachTheEngineByTheirSdlNames) {
  input.Handle(Key(SDL_KEYDOWN, SDLK_a));
  input.Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  world.Step(kFrame);
  EXPECT_TRUE(pointer.Key("a").pressedThisFrame);
  // The engine looks keys up in lower case, "left shift", while a captured key is reported as "G".
  EXPECT_TRUE(pointer.Key("left shift").held);
  EXPECT_EQ(pointer.Axis("Horizontal"), -1);
  input.Handle(Key(SDL_KEYUP, SDLK_a));
  world.Step(kFrame);
  EXPECT_TRUE(pointer.Key("a").releasedThisFrame);
}

TEST_F(SdlInputTest, AFocusedFieldTakesTheTypingAndEndsOnReturn) {
  auto* field = Widget("Name", {0, 0}, {400, 100})->AddComponent<engine::InputField>();
  std::vector<std::string> ended;
  field->onEndEdit().Add([&](const std::string& text) { ended.push_back(text); });
  AddBoundButton("Grenade", "ThrowGrenade", {1000, 600});
  // No field has the focus yet, so this text goes nowhere; the later check on the field's text
  // would show it.
  input.Handle(Text("ignored"));
  Click(10, 350);
  ASSERT_EQ(input.focusedField(), field);
  input.Handle(Text("Ab"));
  // One letter in two UTF-8 bytes. The first backspace below must remove both, leaving "Ab", and
  // the repeated one then leaves "A".
  input.Handle(Text("\xC3\xA7"));
  input.Handle(Key(SDL_KEYDOWN, SDLK_g));
  input.Handle(Key(SDL_KEYUP, SDLK_g));
  EXPECT_EQ(field->text(), "Ab\xC3\xA7");
  EXPECT_TRUE(events.empty()) << "keys typed into a field press no bindings";
  input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  input.Handle(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));
  EXPECT_EQ(field->text(), "A");
  world.Step(kFrame);
  // Keys typed into a field are kept from the engine's key state as well as from the bindings.
  EXPECT_FALSE(pointer.Key("g").held);
  Tap(SDLK_RETURN);
  EXPECT_EQ(ended, std::vector<std::string>{"A"});
  EXPECT_EQ(input.focusedField(), nullptr);
  input.Handle(Text("more"));
  EXPECT_EQ(field->text(), "A");
}

TEST_F(SdlInputTest, APressElsewhereEndsTheEdit) {
  auto* field = Widget("Name", {0, 0}, {400, 100})->AddComponent<engine::InputField>();
  int ended = 0;
  field->onEndEdit().Add([&](const std::string&) { ++ended; });
  Click(10, 350);
  // The second click lands on the field that already has the focus, so the edit goes on and no end
  // is reported.
  Click(10, 350);
  EXPECT_EQ(ended, 0) << "a press on the focused field keeps its focus";
  // Becomes (1201, 699), where there is no widget; a press on empty space ends the edit too.
  Click(600, 10);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(input.focusedField(), nullptr);
}

TEST_F(SdlInputTest, LosingTheWindowFocusLetsGoOfEverything) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  AddTouchButton("Zoom", {0, 0}, {100, 100});
  input.Handle(Key(SDL_KEYDOWN, SDLK_w));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 100));
  // Lands at (1152, 36) on Fire and is also the pointer, so a touch button and the pointer are
  // held by one finger.
  input.Handle(Finger(SDL_FINGERDOWN, 5, 0.9f, 0.95f));
  world.Step(kFrame);
  ASSERT_TRUE(Held("Fire") && Held("Zoom") && pointer.Key("w").held && pointer.pointerButton().held);
  // SDL may not deliver the releases that happen while another window has the focus, so none are
  // sent here and everything must still come up.
  input.Handle(FocusLost());
  world.Step(kFrame);
  EXPECT_FALSE(Held("Fire"));
  EXPECT_FALSE(Held("Zoom"));
  EXPECT_FALSE(pointer.Key("w").held);
  EXPECT_FALSE(pointer.pointerButton().held);
}

TEST_F(SdlInputTest, RefusesAScreenWithoutSize) {
  // One bad value in either size is enough to refuse the call: a zero window width here, a
  // negative drawable height next.
  input.SetScreen({0, 360}, {1280, 720});
  input.SetScreen({640, 360}, {1280, -1});
  EXPECT_EQ(log.Count("refused: sizes must be positive"), 2);
  input.Handle(MouseMotion(10, 20));
  world.Step(kFrame);
  // The earlier sizes are still in use, so the position converts exactly as before the refused
  // calls.
  EXPECT_EQ(pointer.pointerPosition(), (Vector2{21, 679}));
}

TEST_F(SdlInputTest, PadButtonsAndTriggersSetOffTheirBindingsDuringPlay) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  AddTouchButton("Zoom", {1000, 0}, {100, 100});
  AddBoundButton("CoverLeft", "changeCoverLeft", {0, 0});
  AddBoundButton("Grenade", "ThrowGrenade", {100, 0});
  // Fire and Zoom on screen make this play and not a menu, so the d-pad presses bindings instead
  // of moving the focus.
  PadTap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  PadTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  PadTap(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(events, (Events{"changeCoverLeft", "CoverLeft", "changeCoverLeft", "CoverLeft", "ThrowGrenade", "Grenade"}));
  EXPECT_EQ(pointer.lastDevice(), engine::InputDevice::Gamepad);

  struct Step {
    Sint16 value;
    bool fires;
  };
  // Held from half way, let go only below a quarter.
  const Step steps[] = {{16000, false}, {16384, true}, {9000, true}, {32767, true}, {8000, false}, {12000, false}};
  for (const Step& step : steps) {
    input.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.value));
    world.Step(kFrame);
    EXPECT_EQ(Held("Fire"), step.fires) << "right trigger at " << step.value;
  }
  EXPECT_FALSE(Held("Zoom"));
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000));
  world.Step(kFrame);
  EXPECT_TRUE(Held("Zoom"));
  input.Handle(Key(SDL_KEYDOWN, SDLK_w));
  // The last device follows the latest event, so one key is enough to switch it back from the pad.
  EXPECT_EQ(pointer.lastDevice(), engine::InputDevice::KeyboardAndMouse);
}

TEST_F(SdlInputTest, ThePadThatGoesLetsGoOfWhatItHeld) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  auto* zone = Widget("Look", {640, 0}, {640, 720})->AddComponent<engine::TouchLookZone>();
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
  input.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 30000));
  // A pad SDL cannot open (here: none at that index) is reported, and what was held stays held.
  input.Handle(PadDevice(SDL_CONTROLLERDEVICEADDED, 99));
  EXPECT_EQ(log.Count("gamepad 99 not opened"), 1);
  // The trigger and stick events came from pad 7, so removing pad 8 must let go of nothing.
  input.Handle(PadDevice(SDL_CONTROLLERDEVICEREMOVED, 8));
  // A stick sends events only when it moves, so BeforeFrame turns its held tilt into a drag for
  // each frame; without the call the look delta would stay zero.
  input.BeforeFrame(kFrame);
  world.Step(kFrame);
  EXPECT_TRUE(Held("Fire"));
  EXPECT_NE(zone->lookDelta(), (Vector2{}));
  input.Handle(FocusLost());
  input.BeforeFrame(kFrame);
  world.Step(kFrame);
  EXPECT_FALSE(Held("Fire"));
  EXPECT_EQ(zone->lookDelta(), (Vector2{}));
}

TEST_F(SdlInputTest, TheRightStickTurnsTheAimPastItsDeadZone) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  auto* zone = Widget("Look", {640, 0}, {640, 720})->AddComponent<engine::TouchLookZone>();
  // Passes the drag through unscaled, so the zone's delta can be compared with the stick's pixels
  // directly.
  zone->smoothing = 1;
  static_assert(SdlInput::kStickDeadZone == 0.2f, "the tilts below sit either side of it");
  // The drag of one frame at full tilt, which the cases use as their unit.
  const float full = SdlInput::kStickPixelsPerSecond * static_cast<float>(kFrame);
  struct Case {
    const char* name;
    Sint16 x, y;
    Vector2 drag;  // in frames of full tilt
  };
  const Case cases[] = {
      {"at rest", 0, 0, {}},
      {"inside the dead zone", 5000, -3000, {}},
      {"full right", 32767, 0, {1, 0}},
      {"full down", 0, 32767, {0, -1}},
      {"six tenths left: half way past the dead zone", -19660, 0, {-0.5f, 0}},
  };
  // The last case tilts by 0.6, and (0.6 - 0.2) / (1 - 0.2) = 0.5, so the speed grows from zero at
  // the edge of the dead zone without a jump. The second case has a tilt of about 0.18 and gives
  // nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, c.x));
    // SDL's y is positive downwards and the drag's is positive upwards, hence the -1 for full
    // down.
    input.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTY, c.y));
    input.BeforeFrame(kFrame);
    world.Step(kFrame);
    EXPECT_NEAR(zone->lookDelta().x, c.drag.x * full, 0.01f);
    EXPECT_NEAR(zone->lookDelta().y, c.drag.y * full, 0.01f);
  }
}

// Without touch controls on screen (a menu), the d-pad walks the focus and A presses.
TEST_F(SdlInputTest, InAMenuThePadWalksTheFocusAndPresses) {
  AddButton("Play", {540, 400}, {200, 80});
  AddButton("Shop", {540, 200}, {200, 80});
  // Receiver has no "Hide" operation, so pressing this button notes only "Close".
  AddBoundButton("Close", "Hide", {1200, 640});
  PadTap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(events.empty()) << "the first press shows the focus";
  auto& focus = world.Subsystem<engine::MenuFocus>();
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->name(), "Close");
  // Left goes from Close in the upper right to Play, and down from there to Shop, which A then
  // presses.
  PadTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  PadTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  PadTap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(events, (Events{"Shop"}));
  PadTap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(events, (Events{"Shop", "Close"})) << "back presses the button bound to Hide";
  // Hits no widget and so adds no event, but any use of the mouse here is meant to drop the focus.
  Click(10, 10);
  EXPECT_EQ(focus.focused(), nullptr) << "the mouse takes over";
}

TEST_F(SdlInputTest, APausedGameIsAMenuAndAPlayedOneIsNot) {
  AddTouchButton("Fire", {1100, 0}, {100, 100});
  AddBoundButton("CoverLeft", "changeCoverLeft", {0, 0});
  PadTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(events, (Events{"changeCoverLeft", "CoverLeft"}));
  EXPECT_EQ(world.Subsystem<engine::MenuFocus>().focused(), nullptr);
  events.clear();
  world.SetTimeScale(0);
  // The step lets the time scale of 0 take effect before the pad is used again.
  world.Step(kFrame);
  PadTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  // With Fire still on screen, the pause alone turns the d-pad from pressing cover to showing the
  // focus.
  EXPECT_TRUE(events.empty());
  ASSERT_NE(world.Subsystem<engine::MenuFocus>().focused(), nullptr);
}

TEST_F(SdlInputTest, ACapturedPadButtonIsTakenEvenInAMenu) {
  AddButton("Play", {540, 400}, {200, 80});
  std::string taken;
  input.CaptureNextKey([&](const std::string& key) { taken = key; });
  PadTap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(taken, "pad a");
  // The capture comes before the menu, so the press neither shows the focus nor reaches Play.
  EXPECT_EQ(world.Subsystem<engine::MenuFocus>().focused(), nullptr);
}

}  // namespace
}  // namespace sdl
