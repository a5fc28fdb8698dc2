/*
 * Finds scene, template and catalogue files under the content root and loads templates on demand.
 * Template answers from templates_ when it can; otherwise it reads and parses the file, builds it
 * with a SceneBuilder and keeps the result. ReadTextFile and ParseJson fill in one SceneError
 * between them, which their caller logs. A template that fails is not kept, so the next request
 * reads the file and logs again.
 */
#include "engine/loading/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/EngineComponents.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
  RegisterEngineComponents(components_);
}

std::filesystem::path ContentLibrary::ScenePath(std::string_view sceneName) const {
  return root_ / "scenes" / (std::string(sceneName) + ".json");
}

bool ReadTextFile(const std::filesystem::path& file, std::string& text, SceneError& error) {
  // Set even on success: ParseJson is given no path and adds only the line and message to the same
  // error.
  error.file = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error.message = "cannot be read";
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

bool ParseJson(const std::string& text, SceneJson& document, SceneError& error) {
  // nlohmann reports a syntax error by exception; it stops here.
  try {
    document = SceneJson::parse(text);
    return true;
  } catch (const nlohmann::ordered_json::exception& fault) {
    // Syntax errors carry the byte where parsing stopped; numbers too large for any type do not.
    const auto* syntax = dynamic_cast<const nlohmann::ordered_json::parse_error*>(&fault);
    const std::size_t end = std::min<std::size_t>(syntax ? syntax->byte : 0, text.size());
    error.line = end == 0 ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    error.message = std::string("not valid JSON: ") + fault.what();
    return false;
  }
}

bool ContentLibrary::LoadCatalog() {
  const std::filesystem::path file = root_ / "catalog.json";
  if (!std::filesystem::exists(file)) return true;
  SceneError error;
  std::string text;
  SceneJson document;
  if (!ReadTextFile(file, text, error) || !ParseJson(text, document, error)) {
    log::Error(error.Describe());
    return false;
  }
  bool complete = true;
  // A section that is absent or not an object reads as empty, without a log line. The lambda
  // returns a reference, so this empty object has to outlive the loops below.
  const SceneJson none = SceneJson::object();
  const auto section = [&](const char* key) -> const SceneJson& {
    const auto found = document.find(key);
    return found != document.end() && found->is_object() ? *found : none;
  };
  for (const auto& [name, size] : section("sprites").items()) {
    float width = 0, height = 0;
    const bool fits = size.is_array() && size.size() == 2 && ToFloat(size[0], width) && ToFloat(size[1], height);
    if (!fits || !sprites_.Add(name, {width, height})) {
      log::Error(file.string() + ": sprite \"" + name + "\" needs a size [width, height]");
      complete = false;
    }
  }
  for (const auto& [name, length] : section("clips").items()) {
    float seconds = 0;
    if (!ToFloat(length, seconds) || !clips_.Add(name, seconds)) {
      log::Error(file.string() + ": clip \"" + name + "\" needs a length in seconds");
      complete = false;
    }
  }
  return complete;
}

std::filesystem::path ContentLibrary::TemplatePath(std::string_view name) const {
  return root_ / "templates" / (std::string(name) + ".json");
}

std::set<std::string> ContentLibrary::TemplateNames() const {
  std::set<std::string> names;
  for (const auto& entry : templates_) names.insert(entry.first);
  return names;
}

std::unique_ptr<SceneBuilder> ContentLibrary::TemplateBuilder(std::string_view name, SceneJson document) {
  // A template file describes one object; wrapped as the only entry of a scene, it yields exactly
  // one root, which Template takes with front().
  return std::make_unique<SceneBuilder>(*this, TemplatePath(name).string(), SceneJson{{"objects", SceneJson::array({std::move(document)})}});
}

void ContentLibrary::KeepTemplate(std::string name, std::shared_ptr<const GameObject> loaded) {
  // An object already kept under this name stays, since emplace does not replace it.
  templates_.emplace(std::move(name), std::move(loaded));
}

std::shared_ptr<const GameObject> ContentLibrary::Template(std::string_view name) {
  if (const auto found = templates_.find(name); found != templates_.end()) return found->second;
  const std::filesystem::path file = TemplatePath(name);
  if (loading_.contains(name)) {
    log::Error(file.string() + ": the template includes itself");
    return nullptr;
  }
  SceneError error;
  std::string text;
  SceneJson document;
  if (!ReadTextFile(file, text, error) || !ParseJson(text, document, error)) {
    log::Error(error.Describe());
    return nullptr;
  }
  // Building an include can call Template again through SceneBuilder::FindTemplate. If a includes
  // b and b includes a, the second request for a finds the name in loading_ and stops there
  // instead of recursing without end.
  loading_.emplace(name);
  const std::unique_ptr<SceneBuilder> builder = TemplateBuilder(name, std::move(document));
  builder->Run();
  loading_.erase(loading_.find(name));
  if (builder->failed()) {
    log::Error(builder->error().Describe());
    return nullptr;
  }
  std::shared_ptr<const GameObject> loaded = builder->TakeRoots().front();
  KeepTemplate(std::string(name), loaded);
  return loaded;
}

}  // namespace engine
