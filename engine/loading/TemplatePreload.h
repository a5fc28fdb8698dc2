#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scenes/FieldInput.h"

namespace engine {

class ContentLibrary;
class SceneBuilder;

// A template file read and parsed, waiting to be built.
struct ParsedTemplate {
  std::string name;
  SceneJson document;
};

// Every template that `document` names ("template:NAME" anywhere in it) and that those name in
// turn, each after the ones it names, except those in `held` (the content's already). Runs on a
// background load's worker thread, so it touches only the files. A template that cannot be read or
// parsed, that includes itself through any chain, or that names such a one is left out: its first
// use loads it as before and says why.
std::vector<ParsedTemplate> ReadNamedTemplates(const std::filesystem::path& templatesFolder, std::set<std::string> held,
                                               const SceneJson& document);

// Builds the templates a background load will use a step at a time, before the scene itself, so
// that the first use of a large template (the mission's HUD, a setting) is not built whole in the
// frame that happens to need it. Templates the library already holds are skipped. When one fails
// to build, the rest are left alone: the scene's build then loads them on first use and reports
// the fault exactly as a load without this would.
class TemplatePreload {
 public:
  TemplatePreload(ContentLibrary& content, std::vector<ParsedTemplate> templates);
  ~TemplatePreload();
  TemplatePreload(const TemplatePreload&) = delete;
  TemplatePreload& operator=(const TemplatePreload&) = delete;

  // Does up to `maxSteps` steps (see SceneBuilder::Advance). Returns whether there is work left.
  bool Advance(std::size_t maxSteps);
  bool finished() const { return !building_ && next_ == templates_.size(); }

 private:
  void BeginNext();
  void Keep();

  ContentLibrary& content_;
  std::vector<ParsedTemplate> templates_;
  std::size_t next_ = 0;
  std::unique_ptr<SceneBuilder> building_;
};

}  // namespace engine
