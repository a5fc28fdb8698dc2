#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/input/ButtonState.h"
#include "engine/math/Vector2.h"
#include "engine/input/CursorLockMode.h"

namespace engine {

class TouchButton;
class TouchLookZone;
class World;

// The touch controls of one world: its active, enabled TouchButtons found by name, the look
// zones, and the cursor state the window applies. At the start of each frame (BeginFrame) the
// presses, releases and drags that arrived since the last frame become this frame's state.
//
// The touch-controls canvas itself is an ordinary scene object holding the buttons and the look
// zone; game code finds it by name with World::Find and shows or hides it like any other object.
//
// Two buttons under one name: the one that became active first answers; the later one is logged
// whenever it becomes active while the first is, and takes over if the first goes away.
class TouchControls final : public WorldSubsystem, public FrameSystem {
 public:
  explicit TouchControls(World& world);

  // The state of the button named `name`; a name no active button has reads not held. A name no
  // button of this world has ever had is logged once; one whose button is hidden is not, since
  // polling a hidden control is normal.
  ButtonState Button(std::string_view name) const;
  // Presses the button named `name`; an unknown name is logged.
  void Press(std::string_view name);
  // Releases it; an unknown name does nothing, since a button that went away while held has
  // already let go.
  void Release(std::string_view name);

  // Whether an active, enabled button answers to `name` now.
  bool HasButton(std::string_view name) const { return Find(name) != nullptr; }
  // Drags the active look zone, as a finger on it would; false when no look zone is active.
  bool DragLookZone(Vector2 delta);

  CursorLockMode cursorLockMode() const { return cursorLockMode_; }
  void SetCursorLockMode(CursorLockMode mode) { cursorLockMode_ = mode; }
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

  void BeginFrame(World&) override;

 private:
  friend class TouchButton;
  friend class TouchLookZone;
  void Register(TouchButton& button);
  void Unregister(TouchButton& button);
  void Register(TouchLookZone& zone);
  void Unregister(TouchLookZone& zone);
  TouchButton* Find(std::string_view name) const;

  std::vector<Handle<TouchButton>> buttons_;  // in the order they became active
  std::vector<Handle<TouchLookZone>> lookZones_;
  CursorLockMode cursorLockMode_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  std::set<std::string, std::less<>> knownNames_;
  // Button() is polled every frame; an unknown name is worth one line, not one a frame.
  mutable std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace engine
