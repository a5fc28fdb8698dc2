#include "game/scenes/LoadingManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/SceneLoad.h"
#include "engine/loading/SceneManager.h"
#include "engine/scenes/FieldWriters.h"

namespace game {
namespace {

constexpr float kIndicatorFirstDelay = 0.02f;
constexpr float kIndicatorPeriod = 2.0f;
constexpr double kIndicatorFrameDelay = 0.5;
// The scene manager reports 0 to 0.9 while it reads and builds; 0.9 is a full bar.
constexpr float kLoadedProgress = 0.9f;

class EngineSceneLoad final : public BackgroundLoad {
 public:
  explicit EngineSceneLoad(std::shared_ptr<engine::SceneLoad> load) : load_(std::move(load)) {}
  float progress() const override { return load_->progress(); }
  bool isDone() const override { return load_->isDone(); }
  bool failed() const override { return load_->failed(); }

 private:
  std::shared_ptr<engine::SceneLoad> load_;
};

// Halves go to the even neighbour (12.5 gives 12, 13.5 gives 14). Worked out by hand rather than
// by the floating-point rounding mode, which other code could change.
int RoundHalfToEven(float value) {
  const float below = std::floor(value);
  const float excess = value - below;
  const bool up = excess > 0.5f || (excess == 0.5f && std::fmod(below, 2.0f) != 0.0f);
  return static_cast<int>(up ? below + 1.0f : below);
}

}  // namespace

void LoadingManager::Describe(engine::ComponentType::Builder& type) {
  type.Field<&LoadingManager::loadingImages>("loadingImages")
      .Field<&LoadingManager::loadingBar>("loadingBar")
      .Field<&LoadingManager::loadingText>("loadingText")
      .Operation<&LoadingManager::LoadLevel>("LoadLevel")
      .Operation<&LoadingManager::LoadAsynchronously>("LoadAsynchronously")
      .Operation<&LoadingManager::StartLoading>("StartLoading");
}

void LoadingManager::Awake() { instance = this; }

void LoadingManager::Start() { InvokeRepeating("StartLoading", kIndicatorFirstDelay, kIndicatorPeriod); }

void LoadingManager::LoadLevel(std::string sceneName) {
  StartRoutine("LoadAsynchronously", LoadAsynchronously(std::move(sceneName)));
}

void LoadingManager::TryLoadLevel(std::string sceneName, std::function<void()> onFailed) {
  StartRoutine("LoadAsynchronously", Follow(std::move(sceneName), std::move(onFailed)));
}

engine::Routine LoadingManager::LoadAsynchronously(std::string sceneName) { return Follow(std::move(sceneName), {}); }

engine::Routine LoadingManager::Follow(std::string sceneName, std::function<void()> onFailed) {
  const std::shared_ptr<const BackgroundLoad> load = StartBackgroundLoad(sceneName);
  // A failed load never finishes; following it on would fight a later load for the bar.
  while (load && !load->isDone() && !load->failed()) {
    ShowProgress(load->progress());
    co_await engine::NextFrame();
  }
  // The scene switches at the end of the frame its load is done in, which is still drawn: a load
  // done at once shows its full bar there rather than none.
  if (load && load->isDone()) ShowProgress(kLoadedProgress);
  if ((!load || load->failed()) && onFailed) onFailed();
}

std::shared_ptr<const BackgroundLoad> LoadingManager::StartBackgroundLoad(const std::string& sceneName) {
  std::shared_ptr<engine::SceneLoad> load = world()->Subsystem<engine::SceneManager>().LoadSceneAsync(sceneName);
  if (!load) return nullptr;
  return std::make_shared<EngineSceneLoad>(std::move(load));
}

void LoadingManager::ShowProgress(float reportedProgress) {
  const float progress = std::clamp(reportedProgress / kLoadedProgress, 0.0f, 1.0f);
  if (engine::Slider* bar = loadingBar.get()) bar->SetValue(progress);
  if (engine::Text* text = loadingText.get()) text->SetText(std::to_string(RoundHalfToEven(progress * 100.0f)) + " %");
}

void LoadingManager::StartLoading() {
  for (const engine::Handle<engine::Image>& frame : loadingImages) {
    if (frame) frame->gameObject().SetActive(false);
  }
  // Delayed calls go on while the object is inactive, but the engine starts no routine there.
  if (!gameObject().activeInHierarchy()) return;
  // A run still going is left alone: with more than four frames, runs overlap.
  StartRoutine("Loading", Loading());
}

engine::Routine LoadingManager::Loading() {
  for (std::size_t i = 0; i < loadingImages.size(); ++i) {
    co_await engine::Wait(kIndicatorFrameDelay);
    if (loadingImages[i]) loadingImages[i]->gameObject().SetActive(true);
  }
}

}  // namespace game
