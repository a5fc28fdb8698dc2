#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/loading/SceneLoad.h"

namespace engine {

class ContentLibrary;
class World;

// The game's scenes: the build list (position 0 the consent scene, 1 the splash), switches by name
// or position and background loads. Every switch takes effect at the end of the frame; a scene
// that cannot be built is refused with a log line and the current scene stays.
class SceneManager : public WorldSubsystem, public FrameSystem {
 public:
  // Steps of a background build per frame in repeatable runs (an object made, or one component's
  // fields set): small enough that a frame stays short, large enough that a big scene takes a few
  // dozen frames. The scene's steps alone count; the templates it names are built before them.
  static constexpr std::size_t kBuildStepsPerFrame = 200;
  // Elsewhere a frame builds for this long: the cost of a step runs from a field set to a whole
  // template copied, so a count of steps alone cannot keep every frame short.
  static constexpr std::chrono::microseconds kBuildTimePerFrame{1500};

  explicit SceneManager(World& world);
  ~SceneManager() override;

  void Configure(ContentLibrary& content, std::vector<std::string> buildList);
  // Reads the build list from the content folder's scenes/build.json ({"scenes": [...]}).
  bool ConfigureFromContent(ContentLibrary& content);
  const std::vector<std::string>& buildList() const { return buildList_; }
  // The content folder the scenes come from, for templates loaded while playing; null until
  // configured.
  ContentLibrary* content() const { return content_; }

  bool LoadScene(std::string_view sceneName);
  bool LoadScene(int buildIndex);
  // Any scene file, in the build list or not, under the given scene name.
  bool LoadSceneFile(const std::filesystem::path& file, std::string sceneName);
  // Null, with a log line, when the name is not in the build list.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view sceneName);

  // Headless runs wait, at the frame after a background load starts, for its file to be read, so
  // that every run takes the same frames; a window never waits.
  void SetRepeatable(bool repeatable) { repeatable_ = repeatable; }

  void BeginFrame(World& world) override;

 private:
  bool InBuildList(std::string_view sceneName) const;
  void Advance(SceneLoad& load);
  void Build(SceneLoad& load) const;

  World& world_;
  ContentLibrary* content_ = nullptr;
  std::vector<std::string> buildList_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  // The builders of ended loads being freed off the frame thread; waited for when the manager goes.
  std::vector<std::future<void>> releases_;
  bool repeatable_ = false;
};

}  // namespace engine
