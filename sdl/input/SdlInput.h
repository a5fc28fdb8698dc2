#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/CanvasLayout.h"
#include "sdl/input/Bindings.h"

namespace engine {
class GameObject;
class InputField;
class TouchButton;
class TouchLookZone;
class World;
}  // namespace engine

namespace sdl {

// Turns the window's SDL events into the engine's input, between frames:
// - The mouse, and the first finger down, are engine::Input's pointer, in drawable pixels with
//   the origin at the bottom-left and y up (SDL's window coordinates are scaled to the drawable
//   and flipped). Keys reach engine::Input by SDL's key names.
// - A press (left mouse button or any finger) lands on the topmost widget under it that takes
//   presses, as engine::CanvasLayout lays the widgets out: a Button or Toggle is pressed when the
//   press is released over it again; an InputField takes the keyboard focus; a TouchButton is
//   held until the press ends; a TouchLookZone receives the press's movements as drags. A press
//   anywhere else ends the focused field's edit.
// - Keys and mouse buttons set off their Bindings. The left mouse button does so only when its
//   press lands on no widget or on a look zone, so that clicking a button does not also fire.
// - While an InputField has the focus, typed text (SDL_TEXTINPUT) goes to it, Backspace deletes
//   its last character, Return ends the edit, Escape too; keys then reach neither engine::Input
//   nor the bindings.
// - Gamepads (SDL's game controllers) are opened as they are plugged in and closed as they go.
//   Their buttons are keys named "pad " and SDL's button name ("pad a", "pad leftshoulder",
//   "pad dpleft", "pad start"); a trigger pulled past half way is the key "pad lefttrigger" or
//   "pad righttrigger". The right stick, past its dead zone, drags the look zone every frame.
// - While a menu is up (no touch button on screen, or the game's time stands still) the d-pad
//   moves the engine::MenuFocus, "pad a" presses the focused widget and "pad b" presses the first
//   shown button bound to one of Bindings::BackOperations(); those presses reach no binding.
// - When the window loses the focus everything held is let go, so nothing stays pressed.
class SdlInput {
 public:
  // `windowSize` is the window's size in SDL's window coordinates (those of mouse events),
  // `drawableSize` its size in pixels (those of the renderer); they differ on high-DPI screens.
  SdlInput(engine::World& world, Bindings bindings, engine::Vector2 windowSize, engine::Vector2 drawableSize);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;


  // How the right stick turns the aim: at full tilt it drags this many pixels a second (before
  // the look zone's own sensitivity, the player's setting)...
  static constexpr float kStickPixelsPerSecond = 900;
  // ...and a tilt of less than this share of its reach is none, so that a worn stick at rest
  // does not drift; the rest of the range is spread from there.
  static constexpr float kStickDeadZone = 0.2f;

  // Once per frame, before it runs: the held stick drags the look zone for `seconds`.
  void BeforeFrame(double seconds);

  // After a resize. Sizes that are not positive and finite are refused with a log line.
  void SetScreen(engine::Vector2 windowSize, engine::Vector2 drawableSize);
  // Events of kinds it does not handle are ignored.
  void Handle(const SDL_Event& event);
  // Lets go of every held key, button, touch control and pointer.
  void ReleaseAll();
  // Presses the first shown, interactable Button bound to one of `operations`, tried in order,
  // as a key bound to them does.
  // Returns whether it pressed one.
  bool PressButtonBoundTo(const std::vector<std::string>& operations);

  engine::InputField* focusedField() const { return focus_.get(); }
  const Bindings& bindings() const { return bindings_; }
  // Keys already held stay held until they are let go.
  void SetBindings(Bindings bindings) { bindings_ = std::move(bindings); }
  // The next press that would set off bindings (a key, or a mouse button not on a widget) goes,
  // by its key name, to `taken` instead, once.
  void CaptureNextKey(std::function<void(const std::string& key)> taken) { capture_ = std::move(taken); }

 private:
  // What one pointer (the left mouse button or one finger) is pressing.
  struct Press {
    engine::Handle<engine::GameObject> clicked;
    engine::Handle<engine::TouchButton> touchButton;
    engine::Handle<engine::TouchLookZone> lookZone;
    engine::Vector2 last;
  };

  void OnMouseButton(const SDL_MouseButtonEvent& event, bool down);
  void OnMouseMotion(const SDL_MouseMotionEvent& event);
  void OnFinger(const SDL_TouchFingerEvent& event);
  void OnKey(const SDL_KeyboardEvent& event, bool down);
  void OnEditKey(SDL_Keycode key);
  void OnControllerDevice(const SDL_ControllerDeviceEvent& event);
  void OnControllerButton(const SDL_ControllerButtonEvent& event, bool down);
  void OnControllerAxis(const SDL_ControllerAxisEvent& event);
  void OnPadKey(const std::string& name, bool down);
  // Returns whether the menu took the press.
  bool MenuPress(const std::string& name);
  bool MenuShown() const;
  // Notes in engine::Input what the player used last, where hints read it.
  void Used(engine::InputDevice device);

  // Returns whether the press landed on a widget other than a look zone.
  bool PressAt(engine::Vector2 at, Press& press);
  void MoveTo(engine::Vector2 at, Press& press);
  void ReleaseAt(engine::Vector2 at, Press& press);
  void LetGo(Press& press);
  engine::GameObject* WidgetAt(engine::Vector2 at);

  void PressBindings(const std::string& key);
  void ReleaseBindings(const std::string& key);

  void Focus(engine::InputField* field);
  void EndFocus();

  engine::Vector2 MousePoint(int x, int y) const;
  engine::Vector2 FingerPoint(float x, float y) const;

  engine::World& world_;
  Bindings bindings_;
  engine::Vector2 windowSize_;
  engine::Vector2 drawableSize_;
  engine::CanvasLayout layout_;
  std::optional<Press> mouse_;
  std::map<SDL_FingerID, Press> fingers_;
  // The finger that is engine::Input's pointer, while it is down.
  std::optional<SDL_FingerID> pointerFinger_;
  engine::Handle<engine::InputField> focus_;
  // The keys (and mouse buttons) held, each with the touch buttons its bindings hold.
  std::map<std::string, std::vector<std::string>, std::less<>> held_;
  std::function<void(const std::string& key)> capture_;
  // Keys passed to engine::Input as down and not yet up.
  std::set<std::string, std::less<>> keysDown_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  // The pad keys held, whose releases go to the bindings (not those the menu took).
  std::set<std::string, std::less<>> padHeld_;
  engine::Vector2 stick_;
};

}  // namespace sdl
