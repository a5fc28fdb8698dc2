#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One control of play (a touch button's name or the first of its button operations) with the
// keys that stand for it, lower case.
struct BoundControl {
  std::string control;
  std::vector<std::string> keys;
};

struct RebindResult {
  enum class Outcome {
    // The key was free; it took the place of the control's first key.
    Bound,
    // Another control had the key; it took the control's old first key in exchange.
    Swapped,
    // The control already had the key.
    Unchanged,
    // The key is the app's own or names no control index; nothing changed.
    Refused,
  };
  Outcome outcome = Outcome::Refused;
  // The controls that gave the key up, and the key the control had before.
  std::vector<std::size_t> swappedWith;
  std::string previousKey;
};

// The player's key bindings as the game's rebinding screen edits them: the desktop keeps them in
// its config file and its input follows each change at once.
class KeyBindingsEditor {
 public:
  virtual ~KeyBindingsEditor() = default;
  virtual std::vector<BoundControl> controls() const = 0;
  virtual RebindResult Rebind(std::size_t control, std::string_view key) = 0;
  virtual void ResetToDefaults() = 0;
  // The next key or mouse button pressed reaches `taken` (by its key name) instead of any control.
  virtual void CaptureNextKey(std::function<void(const std::string& key)> taken) = 0;
};

}  // namespace engine
