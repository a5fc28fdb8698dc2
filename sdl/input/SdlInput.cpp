/*
 * Turns SDL events into pointer, key, touch-control and menu actions on the engine's world. Handle
 * sorts each event by type. The left mouse button and the fingers go through PressAt, MoveTo and
 * ReleaseAt, which keep one Press record per pointer; keys, the other mouse buttons and pad keys
 * meet in PressBindings and ReleaseBindings. Those two share held_, which notes what each key
 * pressed, so that a release undoes just that even after the bindings were replaced. Stick events
 * store the tilt without moving anything, so BeforeFrame has to run each frame to turn it into a
 * drag.
 */
#include "sdl/input/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchLookZone.h"
#include "engine/platform/Log.h"
#include "engine/rendering/MenuFocus.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace sdl {
namespace {

using engine::Vector2;

// A null widget counts as taking none, so callers can pass a GetComponent result straight in.
template <class Widget>
bool TakesPresses(const Widget* widget) {
  return widget && widget->interactable() && widget->isActiveAndEnabled();
}

// The first component T of an active object, depth first from the roots, that `accepts`.
template <class T, class Accepts>
T* FindActive(const engine::GameObject& object, const Accepts& accepts) {
  // Children of an inactive object are inactive too, so the whole branch is skipped.
  if (!object.activeInHierarchy()) return nullptr;
  for (T* component : object.GetComponents<T>()) {
    if (component->isActiveAndEnabled() && accepts(*component)) return component;
  }
  for (const auto& child : object.children()) {
    if (T* found = FindActive<T>(*child, accepts)) return found;
  }
  return nullptr;
}

template <class T, class Accepts>
T* FindActive(const engine::World& world, const Accepts& accepts) {
  for (const auto& root : world.roots()) {
    if (T* found = FindActive<T>(*root, accepts)) return found;
  }
  return nullptr;
}

// A button may carry several operations; an exact match, case included, with one of them is
// enough.
bool IsBoundTo(const engine::Button& button, const std::string& operation) {
  return std::any_of(button.bindings().begin(), button.bindings().end(),
                     [&](const engine::Button::OperationBinding& binding) { return binding.operation == operation; });
}

// The empty name stands for a button without a key name; OnMouseButton drops such an event before
// it touches the pointer.
std::string MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return "mouse left";
    case SDL_BUTTON_RIGHT:
      return "mouse right";
    case SDL_BUTTON_MIDDLE:
      return "mouse middle";
    case SDL_BUTTON_X1:
      return "mouse x1";
    case SDL_BUTTON_X2:
      return "mouse x2";
    default:
      return "";
  }
}

// The text without its last UTF-8 code point: continuation bytes (10xxxxxx) go with the byte
// that starts their character.
std::string WithoutLastCharacter(std::string text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // The loop took the continuation bytes, so this takes the byte that leads them. For the bytes 61
  // C3 A9, A9 goes in the loop and C3 here, leaving 61; plain ASCII skips the loop and loses one
  // byte.
  if (!text.empty()) text.pop_back();
  return text;
}

// The prefix keeps the pad's "a" apart from the keyboard's A, which would otherwise be the same
// key to the bindings. MenuDirection and MenuPress spell it out in their names, so a change here
// must be made there as well.
constexpr std::string_view kPadPrefix = "pad ";
// Past half way a trigger is pulled; it is let go only below a quarter, so that a trigger held
// near the line does not chatter.
constexpr Sint16 kTriggerPulled = 16384;
// A trigger that reads 17000, 12000, 17000 is pressed once, since 12000 is not below this value;
// at 8191 it is let go.
constexpr Sint16 kTriggerLetGo = 8192;
constexpr float kAxisRange = 32767;

// SDL gives null for a button or axis it has no name for. Appending that to a string would be
// undefined, so it becomes an empty name, which OnControllerButton ignores.
std::string PadKey(const char* sdlName) { return sdlName ? std::string(kPadPrefix) + sdlName : ""; }

// Up is positive y, as on the engine's screen. The zero vector means that the key is no direction,
// and MenuPress then tries its other keys.
Vector2 MenuDirection(const std::string& name) {
  if (name == "pad dpup") return {0, 1};
  if (name == "pad dpdown") return {0, -1};
  if (name == "pad dpleft") return {-1, 0};
  if (name == "pad dpright") return {1, 0};
  return {};
}

// The stick's tilt with the dead zone taken out and the rest spread over 0..1, keeping its direction.
Vector2 PastDeadZone(Vector2 tilt, float deadZone) {
  // A stick pushed into a corner can report about (1, 1), which is 1.41 long; the cap keeps the
  // result from exceeding full tilt.
  const float length = std::min(1.0f, std::hypot(tilt.x, tilt.y));
  // Leaving here also keeps a stick at rest from dividing zero by zero below.
  if (length <= deadZone) return {};
  // With a dead zone of 0.2, a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and full tilt gives 1.
  // The speed thus grows from zero at the edge of the dead zone instead of jumping.
  const float scaled = (length - deadZone) / (1 - deadZone);
  // The uncapped length is needed for the direction: (1, 1) becomes about (0.71, 0.71), where the
  // capped one would leave it at (1, 1).
  const float norm = std::hypot(tilt.x, tilt.y);
  return {tilt.x / norm * scaled, tilt.y / norm * scaled};
}

// Infinity is greater than zero, so the comparisons alone would let it through to the scaling in
// MousePoint.
bool Usable(Vector2 size) { return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0; }

}  // namespace

// The sizes start at 1x1 so that MousePoint has something to divide by even when SetScreen refuses
// the ones given. The world is held by reference and must outlive this object.
SdlInput::SdlInput(engine::World& world, Bindings bindings, Vector2 windowSize, Vector2 drawableSize)
    : world_(world), bindings_(std::move(bindings)), windowSize_{1, 1}, drawableSize_{1, 1} {
  SetScreen(windowSize, drawableSize);
}

// Closes the pads still plugged in, so this has to run before SDL's game controller subsystem is
// shut down.
SdlInput::~SdlInput() {
  for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

// The drag is scaled by the frame's length, so the aim turns equally fast at any frame rate. A
// tilt of 0.6 to the right counts as 0.5 and drags 0.5 * 900 / 60 = 7.5 pixels in a sixtieth of a
// second.
void SdlInput::BeforeFrame(double seconds) {
  const Vector2 tilt = PastDeadZone(stick_, kStickDeadZone);
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // times.
  if (tilt == Vector2{} || !(seconds > 0)) return;
  // Stick down is screen down, as a drag down is; y is up on the screen.
  const float reach = kStickPixelsPerSecond * static_cast<float>(seconds);
  world_.Subsystem<engine::TouchControls>().DragLookZone({tilt.x * reach, -tilt.y * reach});
}

// One bad size refuses both, because MousePoint works with their ratio and an old size paired with
// a new one would misplace every click.
void SdlInput::SetScreen(Vector2 windowSize, Vector2 drawableSize) {
  if (!Usable(windowSize) || !Usable(drawableSize)) {
    engine::log::Error("screen of window " + std::to_string(windowSize.x) + "x" + std::to_string(windowSize.y) +
                       " and drawable " + std::to_string(drawableSize.x) + "x" + std::to_string(drawableSize.y) +
                       " refused: sizes must be positive");
    return;
  }
  windowSize_ = windowSize;
  drawableSize_ = drawableSize;
  // Pointer points are drawable pixels: the world's screen is the drawable.
  world_.Subsystem<engine::Screen>().SetSize(drawableSize);
}

void SdlInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      OnControllerDevice(event.cdevice);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnControllerAxis(event.caxis);
      break;
    case SDL_TEXTINPUT:
      if (engine::InputField* field = focus_.get()) field->Type(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
}

// In an 800x600 window with a 1600x1200 drawable, window pixel (0, 0) becomes (1, 1199) and row
// 599 becomes y = 1. Without the half pixel the top row would land on 1200, the very edge.
Vector2 SdlInput::MousePoint(int x, int y) const {
  // The centre of the window pixel, so that a click on the top row lands inside the screen.
  const float scaleX = drawableSize_.x / windowSize_.x;
  const float scaleY = drawableSize_.y / windowSize_.y;
  return {(static_cast<float>(x) + 0.5f) * scaleX, drawableSize_.y - (static_cast<float>(y) + 0.5f) * scaleY};
}

// SDL gives finger positions as shares of the window from 0 to 1 with y down, so the window size
// plays no part.
Vector2 SdlInput::FingerPoint(float x, float y) const { return {x * drawableSize_.x, (1 - y) * drawableSize_.y}; }

void SdlInput::OnMouseButton(const SDL_MouseButtonEvent& event, bool down) {
  // SDL repeats touches as mouse events; the fingers have been handled already.
  if (event.which == SDL_TOUCH_MOUSEID) return;
  const std::string name = MouseButtonName(event.button);
  if (name.empty()) return;
  auto& input = world_.Subsystem<engine::Input>();
  const Vector2 at = MousePoint(event.x, event.y);
  // Moved first, so that the engine sees the button go down or up at this point and not at the
  // last motion.
  input.PointerMoved(at);
  if (event.button != SDL_BUTTON_LEFT) {
    down ? PressBindings(name) : ReleaseBindings(name);
    return;
  }
  if (down) {
    // A second press without a release would overwrite the record and lose track of the touch
    // button it holds.
    if (mouse_) return;
    Used(engine::InputDevice::KeyboardAndMouse);
    world_.Subsystem<engine::MenuFocus>().Clear();
    input.PointerDown();
    // The record is created first and PressAt fills it in. False means bare screen or a look zone,
    // where the button's bindings apply as well, so one press can both fire and turn the aim.
    if (!PressAt(at, mouse_.emplace())) PressBindings(name);
    return;
  }
  input.PointerUp();
  // After ReleaseAll there is no record, so a release that comes later clicks nothing.
  if (mouse_) ReleaseAt(at, *mouse_);
  mouse_.reset();
  // Finds nothing to release when the press landed on a widget, as held_ then has no entry for the
  // button.
  ReleaseBindings(name);
}

void SdlInput::OnMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID) return;
  const Vector2 at = MousePoint(event.x, event.y);
  world_.Subsystem<engine::Input>().PointerMoved(at);
  if (mouse_) MoveTo(at, *mouse_);
}

void SdlInput::OnFinger(const SDL_TouchFingerEvent& event) {
  // SDL repeats mouse clicks as touches when asked to; the mouse has been handled already.
  if (event.touchId == SDL_MOUSE_TOUCHID) return;
  auto& input = world_.Subsystem<engine::Input>();
  const Vector2 at = FingerPoint(event.x, event.y);
  const bool isPointer = pointerFinger_ == event.fingerId;
  switch (event.type) {
    case SDL_FINGERDOWN:
      if (fingers_.contains(event.fingerId)) return;
      Used(engine::InputDevice::Touch);
      world_.Subsystem<engine::MenuFocus>().Clear();
      // Fingers already down when the pointer finger lifts do not inherit the role; the next one
      // to touch down gets it.
      if (!pointerFinger_) {
        pointerFinger_ = event.fingerId;
        input.PointerMoved(at);
        input.PointerDown();
      }
      // The result is dropped because fingers, unlike the left mouse button, set off no bindings.
      PressAt(at, fingers_[event.fingerId]);
      return;
    case SDL_FINGERMOTION:
      if (isPointer) input.PointerMoved(at);
      if (const auto found = fingers_.find(event.fingerId); found != fingers_.end()) MoveTo(at, found->second);
      return;
    // Handle passes on three finger event types, so what remains here is the finger going up.
    default:
      if (isPointer) {
        input.PointerMoved(at);
        input.PointerUp();
        pointerFinger_.reset();
      }
      if (const auto found = fingers_.find(event.fingerId); found != fingers_.end()) {
        ReleaseAt(at, found->second);
        fingers_.erase(found);
      }
      return;
  }
}

void SdlInput::OnKey(const SDL_KeyboardEvent& event, bool down) {
  const std::string name = SDL_GetKeyName(event.keysym.sym);
  if (name.empty()) return;
  auto& input = world_.Subsystem<engine::Input>();
  // Releases come before the focus check, so a key pressed before a field took the focus is still
  // let go. A key pressed during the edit is not in keysDown_, so engine::Input gets no KeyUp
  // without its KeyDown.
  if (!down) {
    if (keysDown_.erase(name) > 0) input.KeyUp(name);
    ReleaseBindings(name);
    return;
  }
  Used(engine::InputDevice::KeyboardAndMouse);
  // Auto-repeats are let through to the edit, so a held Backspace goes on deleting.
  if (focus_) {
    OnEditKey(event.keysym.sym);
    return;
  }
  input.KeyDown(name);
  keysDown_.insert(name);
  // A key's auto-repeat is not a new press of what it is bound to.
  if (event.repeat == 0) PressBindings(name);
}

void SdlInput::OnEditKey(SDL_Keycode key) {
  engine::InputField& field = *focus_;
  switch (key) {
    case SDLK_BACKSPACE:
      // Typing stands for the player, so it counts only while the field takes input.
      if (field.interactable() && field.isActiveAndEnabled()) field.SetText(WithoutLastCharacter(field.text()));
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
      EndFocus();
      break;
    default:
      break;
  }
}

void SdlInput::OnControllerDevice(const SDL_ControllerDeviceEvent& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is the device index here; the controller's own events carry its instance id.
    SDL_GameController* controller = SDL_GameControllerOpen(event.which);
    if (!controller) {
      engine::log::Error(std::string("gamepad ") + std::to_string(event.which) + " not opened: " + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!controllers_.emplace(id, controller).second) {
      // SDL counts an open, so the one already held stays the one closed later.
      SDL_GameControllerClose(controller);
      return;
    }
    const char* name = SDL_GameControllerName(controller);
    engine::log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
    return;
  }
  // On removal `which` is the instance id, the key of controllers_. A pad that could not be opened
  // has no entry and is ignored.
  const auto found = controllers_.find(event.which);
  if (found == controllers_.end()) return;
  SDL_GameControllerClose(found->second);
  controllers_.erase(found);
  engine::log::Info("gamepad disconnected");
  // A pad pulled out mid-press sends no releases.
  while (!padHeld_.empty()) OnPadKey(*padHeld_.begin(), false);
  // The pad sends no more axis events, so a tilt left here would keep turning the aim in
  // BeforeFrame.
  stick_ = {};
}

void SdlInput::OnControllerButton(const SDL_ControllerButtonEvent& event, bool down) {
  const std::string name = PadKey(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.button)));
  if (name.empty()) return;
  if (down) Used(engine::InputDevice::Gamepad);
  OnPadKey(name, down);
}

void SdlInput::OnControllerAxis(const SDL_ControllerAxisEvent& event) {
  const auto axis = static_cast<SDL_GameControllerAxis>(event.axis);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_RIGHTX:
      stick_.x = static_cast<float>(event.value) / kAxisRange;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      stick_.y = static_cast<float>(event.value) / kAxisRange;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      const std::string name = PadKey(SDL_GameControllerGetStringForAxis(axis));
      const bool held = padHeld_.contains(name);
      if (!held && event.value >= kTriggerPulled) {
        Used(engine::InputDevice::Gamepad);
        OnPadKey(name, true);
      } else if (held && event.value < kTriggerLetGo) {
        OnPadKey(name, false);
      }
      // Triggers leave before the stick check below, which is about the right stick alone.
      return;
    }
    default:
      return;
  }
  // Each event carries one axis, so the check takes both stored values together. Drift inside the
  // dead zone does not make the pad the last device used.
  if (PastDeadZone(stick_, kStickDeadZone) != Vector2{}) Used(engine::InputDevice::Gamepad);
}

void SdlInput::OnPadKey(const std::string& name, bool down) {
  if (!down) {
    // A press the menu took was not put in padHeld_, so its release goes no further.
    if (padHeld_.erase(name) > 0) ReleaseBindings(name);
    return;
  }
  if (padHeld_.contains(name)) return;
  // While the next key is being captured the menu is passed over; otherwise "pad a" or the d-pad
  // would work the menu and could not be chosen as a new key.
  if (!capture_ && MenuShown() && MenuPress(name)) return;
  padHeld_.insert(name);
  PressBindings(name);
}

void SdlInput::Used(engine::InputDevice device) { world_.Subsystem<engine::Input>().SetLastDevice(device); }

bool SdlInput::MenuShown() const {
  // Checked first because touch buttons may still be on screen while time stands still.
  if (world_.time().timeScale == 0) return true;
  return !FindActive<engine::TouchButton>(world_, [](const engine::TouchButton&) { return true; });
}

bool SdlInput::MenuPress(const std::string& name) {
  auto& focus = world_.Subsystem<engine::MenuFocus>();
  if (const Vector2 direction = MenuDirection(name); direction != Vector2{}) {
    // Built afresh so that the focus moves among the widgets as they are now.
    layout_.Build(world_, drawableSize_);
    focus.Move(direction, layout_);
    return true;
  }
  if (name == "pad a") {
    // The first press shows where the focus is rather than pressing what the player cannot see.
    if (!focus.Confirm()) {
      layout_.Build(world_, drawableSize_);
      focus.Move({}, layout_);
    }
    return true;
  }
  if (name == "pad b") {
    PressButtonBoundTo(Bindings::BackOperations());
    // Taken even when no back button was found, so that "pad b" in a menu does not fall through to
    // its binding in play.
    return true;
  }
  // Other pad keys go on to the bindings, which is how Start can still resume from a pause.
  return false;
}

// Walks the layout from its end, where the topmost widgets are. One that covers the point but
// takes no presses, such as a label, is passed over, so the press reaches what lies behind it.
engine::GameObject* SdlInput::WidgetAt(Vector2 at) {
  layout_.Build(world_, drawableSize_);
  const std::vector<engine::CanvasLayout::Widget>& widgets = layout_.widgets();
  for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
    if (!widget->rect.Contains(at)) continue;
    const engine::GameObject& object = *widget->object;
    const auto* touch = object.GetComponent<engine::TouchButton>();
    const auto* zone = object.GetComponent<engine::TouchLookZone>();
    if ((touch && touch->isActiveAndEnabled()) || (zone && zone->isActiveAndEnabled()) ||
        TakesPresses(object.GetComponent<engine::Button>()) || TakesPresses(object.GetComponent<engine::Toggle>()) ||
        TakesPresses(object.GetComponent<engine::InputField>())) {
      return widget->object;
    }
  }
  return nullptr;
}

bool SdlInput::PressAt(Vector2 at, Press& press) {
  press = {};
  press.last = at;
  engine::GameObject* widget = WidgetAt(at);
  auto* field = widget ? widget->GetComponent<engine::InputField>() : nullptr;
  // A field that takes no input counts as anywhere else, so pressing it also ends the current
  // edit.
  if (!TakesPresses(field)) EndFocus();
  if (!widget) return false;
  if (auto* touch = widget->GetComponent<engine::TouchButton>(); touch && touch->isActiveAndEnabled()) {
    touch->Press();
    press.touchButton = touch;
    return true;
  }
  if (auto* zone = widget->GetComponent<engine::TouchLookZone>(); zone && zone->isActiveAndEnabled()) {
    press.lookZone = zone;
    // False although a widget was hit: it lets the left mouse button set off its bindings during
    // the drag.
    return false;
  }
  if (TakesPresses(field)) {
    Focus(field);
  } else {
    // Only remembered here, as the click happens in ReleaseAt. A field is focused on the press
    // instead and leaves this empty, so its release does nothing more.
    press.clicked = widget;
  }
  return true;
}

void SdlInput::MoveTo(Vector2 at, Press& press) {
  // The zone gets the step since the last point: from (100, 50) to (104, 50) it is dragged by (4,
  // 0).
  if (engine::TouchLookZone* zone = press.lookZone.get()) zone->Drag(at - press.last);
  press.last = at;
}

void SdlInput::ReleaseAt(Vector2 at, Press& press) {
  MoveTo(at, press);
  // Read before LetGo, which clears the record.
  engine::GameObject* clicked = press.clicked.get();
  LetGo(press);
  // Sliding off the widget before letting go cancels the click. The layout is rebuilt for this
  // check, so a widget that moved away from under the pointer is not clicked either.
  if (!clicked || WidgetAt(at) != clicked) return;
  if (auto* button = clicked->GetComponent<engine::Button>(); TakesPresses(button)) {
    button->Press();
  } else if (auto* toggle = clicked->GetComponent<engine::Toggle>(); TakesPresses(toggle)) {
    toggle->Press();
  }
}

void SdlInput::LetGo(Press& press) {
  if (engine::TouchButton* touch = press.touchButton.get()) touch->Release();
  // With the record empty, letting go a second time releases nothing.
  press = {};
}

void SdlInput::PressBindings(const std::string& key) {
  if (capture_) {
    // Cleared first: the receiver may well ask for the next key again.
    const auto taken = std::exchange(capture_, nullptr);
    taken(key);
    // A captured press leaves no entry in held_, so its later release has no effect.
    return;
  }
  auto& controls = world_.Subsystem<engine::TouchControls>();
  for (const Bindings::Binding* binding : bindings_.For(key)) {
    if (binding->touchButton.empty()) {
      // A button press is over at once, so nothing is noted in held_ for the release.
      PressButtonBoundTo(binding->buttonOperations);
      continue;
    }
    // A control that is not on screen (the menu has no fire button) is simply not there to press.
    const std::string& name = binding->touchButton;
    const auto named = [&](const engine::TouchButton& button) { return button.buttonName() == name; };
    if (!FindActive<engine::TouchButton>(world_, named)) continue;
    controls.Press(name);
    // Only controls that were really pressed are noted, which keeps the releases matched to the
    // presses.
    held_[key].push_back(name);
  }
}

void SdlInput::ReleaseBindings(const std::string& key) {
  const auto found = held_.find(key);
  if (found == held_.end()) return;
  const std::vector<std::string> names = std::move(found->second);
  // Erased before the search below, or this key's own entry would count as still holding the
  // control. With two keys on "Fire", letting go of the first finds the second's entry and keeps
  // firing; the second releases it.
  held_.erase(found);
  auto& controls = world_.Subsystem<engine::TouchControls>();
  for (const std::string& name : names) {
    // Another key bound to the same control still holds it.
    const bool stillHeld = std::any_of(held_.begin(), held_.end(), [&](const auto& entry) {
      return std::find(entry.second.begin(), entry.second.end(), name) != entry.second.end();
    });
    if (!stillHeld) controls.Release(name);
  }
}

bool SdlInput::PressButtonBoundTo(const std::vector<std::string>& operations) {
  // The operations form the outer loop, so their order in the list outranks the order of the
  // buttons in the world.
  for (const std::string& operation : operations) {
    const auto bound = [&](const engine::Button& button) { return button.interactable() && IsBoundTo(button, operation); };
    if (engine::Button* button = FindActive<engine::Button>(world_, bound)) {
      button->Press();
      return true;
    }
  }
  return false;
}

void SdlInput::Focus(engine::InputField* field) {
  // Pressing the field already being edited keeps the edit going instead of ending and restarting
  // it.
  if (focus_.get() == field) return;
  // The old field goes first, because ending it stops SDL's text input, which the new one needs
  // switched on.
  EndFocus();
  focus_ = field;
  // Shows the on-screen keyboard where there is one, and turns SDL_TEXTINPUT on.
  SDL_StartTextInput();
}

void SdlInput::EndFocus() {
  engine::InputField* field = focus_.get();
  // Cleared before EndEdit, so that whatever the end of the edit sets off already finds no field
  // in focus.
  focus_ = nullptr;
  if (!field) return;
  SDL_StopTextInput();
  field->EndEdit();
}

// Uses LetGo and not ReleaseAt, so widgets being pressed are dropped without a click. A focused
// field and a pending key capture are left as they are.
void SdlInput::ReleaseAll() {
  auto& input = world_.Subsystem<engine::Input>();
  for (const std::string& key : keysDown_) input.KeyUp(key);
  keysDown_.clear();
  while (!held_.empty()) ReleaseBindings(held_.begin()->first);
  if (mouse_) {
    input.PointerUp();
    LetGo(*mouse_);
    mouse_.reset();
  }
  if (pointerFinger_) input.PointerUp();
  pointerFinger_.reset();
  for (auto& [finger, press] : fingers_) LetGo(press);
  fingers_.clear();
  // The loop over held_ has already released what these keys were holding, so the names can simply
  // be forgotten.
  padHeld_.clear();
  stick_ = {};
}

}  // namespace sdl
