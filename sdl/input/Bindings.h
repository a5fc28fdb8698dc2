#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/KeyBindings.h"

namespace sdl {

// Which keys and mouse buttons stand for which on-screen controls, kept in the player's config
// folder as JSON so that they can be changed without a rebuild:
//
//   {"bindings": [{"keys": ["mouse left"], "touchButton": "Fire"},
//                 {"keys": ["q", "left"], "buttonOperations": ["changeCoverLeft"]}, ...]}
//
// A binding holds its touch button (by its name in TouchControls) while one of its keys is held,
// or presses, once per key press, the first shown, interactable Button bound to one of its
// operations, tried in the order listed (so ["ResumeClick", "PauseClick"] resumes when paused and
// pauses otherwise). Keys are SDL's key names ("q", "left", "space", "escape") or "mouse left",
// "mouse right", "mouse middle", "mouse x1", "mouse x2", or a gamepad's (see SdlInput), compared
// without regard to ASCII case.
class Bindings {
 public:
  struct Binding {
    std::vector<std::string> keys;
    // Either a touch button or some button operations.
    std::string touchButton;
    std::vector<std::string> buttonOperations;

    bool operator==(const Binding&) const = default;
  };

  // Left mouse fires, right mouse zooms, Q and E or the arrow keys move between cover points, G
  // throws a grenade, H uses a medkit, Space scopes, R reloads, Escape pauses and resumes. On a
  // gamepad the right trigger fires, the left one zooms, the shoulders or the d-pad change cover,
  // X throws, Y heals, A scopes, B reloads and Start pauses and resumes.
  static Bindings Defaults();
  // What a gamepad's back button presses in a menu, tried in order.
  static const std::vector<std::string>& BackOperations();
  // The text of a bindings file; nullopt with the reason in `error` when it is not one.
  static std::optional<Bindings> Parse(std::string_view json, std::string& error);
  // The file's name in the player's config folder.
  static constexpr std::string_view kFileName = "bindings.json";
  // The bindings in `file`. An absent file is created with the defaults; a file that cannot be
  // read or is broken is logged in one line, left as it is for the player to mend, and the
  // defaults are used. An empty path logs one line and gives the defaults. A file that names no
  // gamepad key at all (one written before gamepads played) gets the default pad keys of its
  // controls, in memory only, so that a pad plays at once; once it names one, it stands as written.
  static Bindings Load(const std::filesystem::path& file);

  // The app's own keys (the frame time, the screenshot), which no binding may take.
  static bool IsReserved(std::string_view key);

  // Key names are kept in lower case, each once per binding.
  explicit Bindings(std::vector<Binding> bindings);

  // Gives binding `index` the key `key` in place of its first key. Any other binding that had
  // `key` gets that old first key in exchange (or only loses `key` when it has the old one too).
  // A reserved key is refused and changes nothing; so is an index out of range, with a log line.
  engine::RebindResult Rebind(std::size_t index, std::string_view key);
  // The controls of the bindings, in file order, each named by its touch button or first operation.
  std::vector<engine::BoundControl> controls() const;

  // Writes the bindings, creating the folder; false with a log line when it cannot.
  bool Save(const std::filesystem::path& file) const;
  std::string ToJson() const;

  const std::vector<Binding>& all() const { return bindings_; }
  // The bindings that `key` sets off, in file order.
  std::vector<const Binding*> For(std::string_view key) const;

  bool operator==(const Bindings&) const = default;

 private:
  void AddDefaultPadKeysIfNone();

  std::vector<Binding> bindings_;
};

}  // namespace sdl
