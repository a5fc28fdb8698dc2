#include "app/Settings.h"

#include <nlohmann/json.hpp>

#include "desktop/ConfigFolder.h"
#include "engine/platform/ConfigFile.h"
#include "sdl/gl/Renderer.h"

namespace app {
namespace {

using Json = nlohmann::json;

// Each reader leaves `value` alone when the key is absent and says what is wrong when it is not
// of its kind.
bool ReadBool(const Json& section, const char* key, bool& value, std::string& error) {
  const auto found = section.find(key);
  if (found == section.end()) return true;
  if (!found->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  value = found->get<bool>();
  return true;
}

bool ReadSide(const Json& section, const char* key, int& value, std::string& error) {
  const auto found = section.find(key);
  if (found == section.end()) return true;
  if (!found->is_number_integer() || found->get<long long>() < 1 || found->get<long long>() > Settings::kLargestSide) {
    error = std::string("\"") + key + "\" must be a whole number of points from 1 to " +
            std::to_string(Settings::kLargestSide);
    return false;
  }
  value = found->get<int>();
  return true;
}

bool ReadVolume(const Json& document, float& value, std::string& error) {
  const auto found = document.find("volume");
  if (found == document.end()) return true;
  if (!found->is_number() || found->get<double>() < 0 || found->get<double>() > 1) {
    error = "\"volume\" must be a number from 0 to 1";
    return false;
  }
  value = found->get<float>();
  return true;
}

bool ReadRenderScale(const Json& section, float& value, std::string& error) {
  const auto found = section.find("renderScale");
  if (found == section.end()) return true;
  if (!found->is_number() || found->get<double>() < sdl::RendererOptions::kMinWorldScale || found->get<double>() > 1) {
    static_assert(sdl::RendererOptions::kMinWorldScale == 0.25f, "the message names the smallest scale");
    error = "\"renderScale\" must be a number from 0.25 to 1";
    return false;
  }
  value = found->get<float>();
  return true;
}

}  // namespace

std::filesystem::path Settings::DefaultFile() { return desktop::ConfigFilePath("settings.json"); }

std::optional<Settings> Settings::Parse(std::string_view json, std::string& error) {
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded()) {
    error = "it is not JSON";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "it must hold an object";
    return std::nullopt;
  }
  Settings settings;
  if (!ReadVolume(document, settings.volume, error)) return std::nullopt;
  const auto window = document.find("window");
  if (window == document.end()) return settings;
  if (!window->is_object()) {
    error = "\"window\" must be an object";
    return std::nullopt;
  }
  if (!ReadBool(*window, "fullscreen", settings.fullscreen, error) ||
      !ReadSide(*window, "width", settings.width, error) || !ReadSide(*window, "height", settings.height, error) ||
      !ReadBool(*window, "vsync", settings.vsync, error) || !ReadRenderScale(*window, settings.renderScale, error)) {
    return std::nullopt;
  }
  return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
  if (file.empty()) return {};
  return engine::config::LoadOrCreate(file, "settings", Settings{});
}

bool Settings::Save(const std::filesystem::path& file) const {
  return engine::config::WriteText(file, ToJson(), "settings");
}

std::string Settings::ToJson() const {
  const Json document = {
      {"volume", volume},
      {"window",
       {{"fullscreen", fullscreen}, {"width", width}, {"height", height}, {"vsync", vsync}, {"renderScale", renderScale}}}};
  return document.dump(2) + "\n";
}

}  // namespace app
