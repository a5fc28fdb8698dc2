#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scenes/FieldInput.h"

#include "engine/core/GameObject.h"
#include "engine/loading/SceneError.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/scenes/ComponentRegistry.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

class SceneBuilder;

// Where scene files come from: the content folder (scenes/NAME.json, templates/NAME.json,
// catalog.json with the sprites and clips), the component types they may use, and the templates
// loaded so far. Templates are loaded on first use and kept.
class ContentLibrary {
 public:
  explicit ContentLibrary(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  ComponentRegistry& components() { return components_; }
  const ComponentRegistry& components() const { return components_; }
  SpriteCatalog& sprites() { return sprites_; }
  const SpriteCatalog& sprites() const { return sprites_; }
  AudioClipCatalog& clips() { return clips_; }
  const AudioClipCatalog& clips() const { return clips_; }

  std::filesystem::path ScenePath(std::string_view sceneName) const;
  // Reads catalog.json, if there is one, into the sprite and clip catalogues.
  bool LoadCatalog();

  // The template, loaded on first use; null, with the reason logged, when it cannot be loaded.
  std::shared_ptr<const GameObject> Template(std::string_view name);
  bool HasTemplate(std::string_view name) const { return templates_.contains(name); }
  std::set<std::string> TemplateNames() const;
  std::filesystem::path TemplatePath(std::string_view name) const;
  // The builder of a template from its parsed file, for a caller that spreads the build over
  // frames and hands the result to KeepTemplate.
  std::unique_ptr<SceneBuilder> TemplateBuilder(std::string_view name, SceneJson document);
  void KeepTemplate(std::string name, std::shared_ptr<const GameObject> loaded);

 private:
  std::filesystem::path root_;
  ComponentRegistry components_;
  SpriteCatalog sprites_;
  AudioClipCatalog clips_;
  std::map<std::string, std::shared_ptr<const GameObject>, std::less<>> templates_;
  std::set<std::string, std::less<>> loading_;
};

// Reads a whole text file; false with the reason in `error` when it cannot.
bool ReadTextFile(const std::filesystem::path& file, std::string& text, SceneError& error);
// Parses JSON text; false with the line of the fault in `error` when it is not JSON.
bool ParseJson(const std::string& text, SceneJson& document, SceneError& error);

}  // namespace engine
