#include "engine/loading/SceneManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Reads and parses a scene file; runs on a worker thread for background loads, so it touches
// nothing shared.
ParsedScene ReadScene(const std::filesystem::path& file) {
  ParsedScene parsed;
  std::string text;
  parsed.ok = ReadTextFile(file, text, parsed.error) && ParseJson(text, parsed.document, parsed.error);
  return parsed;
}

ParsedScene ReadSceneAndTemplates(const std::filesystem::path& file, const std::filesystem::path& templatesFolder,
                                  std::set<std::string> held) {
  ParsedScene parsed = ReadScene(file);
  if (parsed.ok) parsed.templates = ReadNamedTemplates(templatesFolder, std::move(held), parsed.document);
  return parsed;
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) { world_.AddSystem(*this); }

SceneManager::~SceneManager() { world_.RemoveSystem(*this); }

void SceneManager::Configure(ContentLibrary& content, std::vector<std::string> buildList) {
  content_ = &content;
  buildList_ = std::move(buildList);
}

bool SceneManager::ConfigureFromContent(ContentLibrary& content) {
  const std::filesystem::path file = content.root() / "scenes" / "build.json";
  ParsedScene parsed = ReadScene(file);
  std::vector<std::string> names;
  const auto scenes = parsed.ok && parsed.document.is_object() ? parsed.document.find("scenes") : parsed.document.end();
  if (!parsed.ok || scenes == parsed.document.end() || !scenes->is_array()) {
    log::Error(parsed.ok ? file.string() + ": expected {\"scenes\": [names]}" : parsed.error.Describe());
    return false;
  }
  for (const auto& name : *scenes) {
    if (!name.is_string()) {
      log::Error(file.string() + ": scene names are texts");
      return false;
    }
    names.push_back(name.get<std::string>());
  }
  Configure(content, std::move(names));
  return true;
}

bool SceneManager::InBuildList(std::string_view sceneName) const {
  return std::find(buildList_.begin(), buildList_.end(), sceneName) != buildList_.end();
}

bool SceneManager::LoadScene(std::string_view sceneName) {
  if (!content_ || !InBuildList(sceneName)) {
    log::Error("scene \"" + std::string(sceneName) + "\" is not in the build list");
    return false;
  }
  return LoadSceneFile(content_->ScenePath(sceneName), std::string(sceneName));
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) {
    log::Error("no scene at build position " + std::to_string(buildIndex) + " (the build list has " +
               std::to_string(buildList_.size()) + ")");
    return false;
  }
  return LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

bool SceneManager::LoadSceneFile(const std::filesystem::path& file, std::string sceneName) {
  if (!content_) {
    log::Error("scene \"" + sceneName + "\" cannot load: no content is configured");
    return false;
  }
  ParsedScene parsed = ReadScene(file);
  if (!parsed.ok) {
    log::Error(parsed.error.Describe());
    return false;
  }
  SceneBuilder builder(*content_, file.string(), std::move(parsed.document));
  builder.Run();
  if (builder.failed()) {
    log::Error(builder.error().Describe());
    return false;
  }
  world_.RequestSceneSwitch(std::move(sceneName), builder.TakeRoots());
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view sceneName) {
  if (!content_ || !InBuildList(sceneName)) {
    log::Error("scene \"" + std::string(sceneName) + "\" is not in the build list");
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->sceneName_ = sceneName;
  load->file_ = content_->ScenePath(sceneName).string();
  load->parsing_ = std::async(std::launch::async, ReadSceneAndTemplates, std::filesystem::path(load->file_),
                              content_->root() / "templates", content_->TemplateNames());
  loads_.push_back(load);
  return load;
}

void SceneManager::BeginFrame(World&) {
  std::erase_if(releases_, [](const std::future<void>& release) {
    return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // A load that ended last frame goes only now, and its builder with the parsed document on a
  // worker thread: freeing a large scene's document takes milliseconds. By now the builder holds
  // nothing of the world's (its trees went into the scene, or were dropped when it failed).
  std::erase_if(loads_, [this](const std::shared_ptr<SceneLoad>& load) {
    if (!load->done_ && !load->failed_) return false;
    if (load->builder_) {
      releases_.push_back(std::async(std::launch::async, [builder = std::move(load->builder_)]() mutable { builder.reset(); }));
    }
    return true;
  });
  for (const auto& load : loads_) Advance(*load);
}

void SceneManager::Advance(SceneLoad& load) {
  if (!load.builder_) {
    if (repeatable_) load.parsing_.wait();
    if (load.parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    ParsedScene parsed = load.parsing_.get();
    if (!parsed.ok) {
      log::Error(parsed.error.Describe());
      load.failed_ = true;
      return;
    }
    load.templates_ = std::make_unique<TemplatePreload>(*content_, std::move(parsed.templates));
    load.builder_ = std::make_unique<SceneBuilder>(*content_, load.file_, std::move(parsed.document));
  }
  if (!load.builder_->finished()) {
    Build(load);
    load.buildProgress_ = load.builder_->progress();
    // A timed frame that finishes the build has spent its time on it, so the switch waits for the
    // next frame, which builds nothing. Repeatable runs switch in the frame that finishes, so that
    // their frames stay those they always took.
    if (!repeatable_ && !load.builder_->failed()) return;
  }
  if (load.builder_->failed()) {
    log::Error(load.builder_->error().Describe());
    load.failed_ = true;
    return;
  }
  if (!load.builder_->finished()) return;
  world_.RequestSceneSwitch(load.sceneName_, load.builder_->TakeRoots());
  load.done_ = true;
}

void SceneManager::Build(SceneLoad& load) const {
  if (repeatable_) {
    // The templates do not count against the frame's steps: a repeatable run takes the frames it
    // took when each template was built whole by the scene step that first used it.
    load.templates_->Advance(static_cast<std::size_t>(-1));
    load.builder_->Advance(kBuildStepsPerFrame);
    return;
  }
  // One step, the templates' before the scene's so that its includes find them built; returns
  // whether there is work left.
  const auto step = [&load] {
    if (load.templates_->finished()) return load.builder_->Advance(1);
    load.templates_->Advance(1);
    return true;
  };
  const auto start = std::chrono::steady_clock::now();
  while (step() && std::chrono::steady_clock::now() - start < kBuildTimePerFrame) {
  }
}

}  // namespace engine
