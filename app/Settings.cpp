/*
 * Turns the settings file into a Settings value and back. Loading reads the text, parses it into a
 * value that starts out with the defaults, and logs what was wrong; a section reader overwrites
 * only the fields whose keys hold good values. Saving writes the same keys, so a key added to the
 * parser needs its twin in the JSON output. The game sees a smaller set of these settings, which
 * is copied out and merged back in here.
 */
#include "app/Settings.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "app/Platform.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/Log.h"
#include "sdl/gl/Renderer.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Reads one key of a section: an absent key leaves `value` alone, a wrong one leaves it alone too
// and adds why to the problems, so that one slip in the file costs only that key.
class SectionReader {
 public:
  // Both arguments are held by reference, so the JSON document and the list must outlive the
  // reader. Readers of nested sections share one list.
  SectionReader(const Json& section, std::vector<std::string>& problems) : section_(section), problems_(problems) {}

  void Bool(const char* key, bool& value) {
    if (const Json* found = Find(key)) {
      if (found->is_boolean()) {
        value = found->get<bool>();
      } else {
        Problem(key, "must be true or false");
      }
    }
  }

  void Fraction(const char* key, float& value) {
    if (const Json* found = Find(key)) {
      // Whole numbers count as numbers here, so 1 passes as well as 0.5, but the string "0.5" does
      // not.
      if (found->is_number() && found->get<double>() >= 0 && found->get<double>() <= 1) {
        value = found->get<float>();
      } else {
        Problem(key, "must be a number from 0 to 1");
      }
    }
  }

  void Side(const char* key, int& value) {
    if (const Json* found = Find(key)) {
      // The range is checked in long long before narrowing to int: 4294968576 would otherwise
      // typically wrap to 1280 and pass. A value written as 1280.0 is refused, as JSON reads it as
      // a floating-point number.
      if (found->is_number_integer() && found->get<long long>() >= 1 &&
          found->get<long long>() <= Settings::kLargestSide) {
        value = found->get<int>();
      } else {
        Problem(key, "must be a whole number of points from 1 to " + std::to_string(Settings::kLargestSide));
      }
    }
  }

  // The share of the window the 3D view is drawn at.
  void RenderScale(const char* key, float& value) {
    // Stops the build when the renderer's limit changes, since the message below spells the number
    // out.
    static_assert(sdl::RendererOptions::kMinWorldScale == 0.25f, "the message names the smallest scale");
    if (const Json* found = Find(key)) {
      if (found->is_number() && found->get<double>() >= sdl::RendererOptions::kMinWorldScale &&
          found->get<double>() <= 1) {
        value = found->get<float>();
      } else {
        Problem(key, "must be a number from 0.25 to 1");
      }
    }
  }

  // The section's sub-object `key`, or null (with a problem when it is there but not an object).
  const Json* Section(const char* key) {
    const Json* found = Find(key);
    if (found && !found->is_object()) {
      Problem(key, "must be an object");
      return nullptr;
    }
    return found;
  }

 private:
  const Json* Find(const char* key) const {
    // The pointer leads into the parsed document and lasts as long as it does. A key that holds
    // null is found, so it is reported as wrong, not treated as absent.
    const auto found = section_.find(key);
    return found == section_.end() ? nullptr : &*found;
  }

  void Problem(const char* key, const std::string& reason) {
    // Names the key without its section: a window width of 0 gives "width" must be a whole number
    // of points from 1 to 16384.
    problems_.push_back(std::string("\"") + key + "\" " + reason);
  }

  const Json& section_;
  std::vector<std::string>& problems_;
};

}  // namespace

std::filesystem::path Settings::DefaultFile() { return ConfigFilePath("settings.json"); }

std::optional<Settings> Settings::Parse(std::string_view json, std::string& error, std::vector<std::string>* problems) {
  // The false turns exceptions off, so malformed text comes back as a discarded value to test for.
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded()) {
    error = "it is not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "it must hold an object";
    return std::nullopt;
  }
  std::vector<std::string> found;
  Settings settings;
  SectionReader top(document, found);
  top.Fraction("volume", settings.volume);
  top.Fraction("musicVolume", settings.musicVolume);
  top.Fraction("effectsVolume", settings.effectsVolume);
  top.Bool("captions", settings.captions);
  top.Bool("muteWhenUnfocused", settings.muteWhenUnfocused);
  // A section that is absent or not an object gives null, and all its settings keep their
  // defaults.
  if (const Json* look = top.Section("look")) {
    SectionReader reader(*look, found);
    reader.Fraction("sensitivity", settings.lookSensitivity);
    reader.Bool("invertVertical", settings.invertVertical);
    reader.Bool("cameraShake", settings.cameraShake);
  }
  if (const Json* window = top.Section("window")) {
    SectionReader reader(*window, found);
    reader.Bool("fullscreen", settings.fullscreen);
    reader.Side("width", settings.width);
    reader.Side("height", settings.height);
    reader.Bool("vsync", settings.vsync);
    reader.RenderScale("renderScale", settings.renderScale);
  }
  // Replaces what the caller's list held. A document with wrong keys still counts as parsed.
  if (problems) *problems = std::move(found);
  return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::error_code fault;
  // Only a file known to be absent is created. When the check itself fails, the file may exist, so
  // the code goes on to try reading it and does not write defaults over it.
  if (!std::filesystem::exists(file, fault) && !fault) {
    const Settings defaults;
    // The result is not needed: the defaults apply even if they could not be written.
    defaults.Save(file);
    return defaults;
  }
  // This reason stands when no text could be read, because Parse is then not called; a failed
  // Parse puts its own in its place.
  std::string error = "it cannot be read";
  std::vector<std::string> problems;
  std::optional<Settings> loaded;
  if (const std::optional<std::string> text = engine::config::ReadText(file)) loaded = Parse(*text, error, &problems);
  if (!loaded) {
    engine::log::Error(file.string() + ": settings not used (" + error + "): the default settings are used");
    return {};
  }
  for (const std::string& problem : problems) {
    engine::log::Error(file.string() + ": " + problem + ": its default is used");
  }
  return *loaded;
}

bool Settings::Save(const std::filesystem::path& file) const {
  return engine::config::WriteText(file, ToJson(), "settings");
}

std::string Settings::ToJson() const {
  // The library keeps object keys sorted, so the file lists them alphabetically, not in this
  // order. Floats are stored as doubles: a volume of 0.3 is written as 0.30000001192092896 and
  // reads back as the same float.
  const Json document = {
      {"volume", volume},
      {"musicVolume", musicVolume},
      {"effectsVolume", effectsVolume},
      {"look", {{"sensitivity", lookSensitivity}, {"invertVertical", invertVertical}, {"cameraShake", cameraShake}}},
      {"captions", captions},
      {"muteWhenUnfocused", muteWhenUnfocused},
      {"window",
       {{"fullscreen", fullscreen},
        {"width", width},
        {"height", height},
        {"vsync", vsync},
        {"renderScale", renderScale}}}};
  return document.dump(2) + "\n";
}

engine::PlayerSettings Settings::player() const {
  // Filled by position, so the order must match the fields of engine::PlayerSettings. Swapping
  // neighbours of one type, such as width and height, would compile without a word.
  return {musicVolume, effectsVolume, lookSensitivity, invertVertical, cameraShake,      fullscreen,
          width,       height,        vsync,           captions,       muteWhenUnfocused};
}

Settings Settings::With(const engine::PlayerSettings& changed) const {
  // Starting from a copy keeps volume and renderScale, which the game's part does not carry.
  Settings settings = *this;
  settings.musicVolume = changed.musicVolume;
  settings.effectsVolume = changed.effectsVolume;
  settings.lookSensitivity = changed.lookSensitivity;
  settings.invertVertical = changed.invertVertical;
  settings.cameraShake = changed.cameraShake;
  settings.fullscreen = changed.fullscreen;
  settings.width = changed.width;
  settings.height = changed.height;
  settings.vsync = changed.vsync;
  settings.captions = changed.captions;
  settings.muteWhenUnfocused = changed.muteWhenUnfocused;
  return settings;
}

}  // namespace app
